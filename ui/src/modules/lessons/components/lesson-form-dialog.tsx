import { useMemo } from 'react';
import { FormDialog } from '@/components/app/dialogs';
import type { Lesson } from '../api';
import { EMPTY_LESSON, lessonSchema, lessonValuesOf, type LessonFormValues } from '../forms';
import { useLessonChanges } from '../hooks';
import { TextField } from './text-field';

export interface LessonFormDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  lesson?: Lesson | null;
}

/** "Ders Oluştur" and "Ders Düzenle". */
export function LessonFormDialog({ open, onOpenChange, lesson }: LessonFormDialogProps) {
  const { create, update } = useLessonChanges();
  const values = useMemo(() => (lesson ? lessonValuesOf(lesson) : undefined), [lesson]);
  return (
    <FormDialog<LessonFormValues>
      open={open}
      onOpenChange={onOpenChange}
      title={lesson ? 'Ders Düzenle' : 'Ders Oluştur'}
      submitLabel={lesson ? 'Güncelle' : 'Oluştur'}
      successMessage={lesson ? 'Ders başarıyla güncellendi.' : 'Ders başarıyla oluşturuldu.'}
      schema={lessonSchema}
      defaultValues={EMPTY_LESSON}
      values={values}
      onSubmit={async (fields) => {
        if (lesson) await update.mutateAsync({ original: lesson, fields });
        else await create.mutateAsync(fields);
      }}
    >
      <TextField name="shortcode" label="Kısa Kodu" />
      <TextField name="name" label="Ders Adı" />
    </FormDialog>
  );
}
