import type { Lesson } from '../api';
import { EMPTY_LESSON, lessonSchema, lessonValuesOf } from '../forms';
import { useLessonChanges } from '../hooks';
import { TextField } from '@/components/app/form-fields';
import { RecordFormDialog } from '@/components/app/record-screens';

export interface LessonFormDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  lesson?: Lesson | null;
}

/** "Ders Oluştur" and "Ders Düzenle". */
export function LessonFormDialog({ lesson, ...dialog }: LessonFormDialogProps) {
  return (
    <RecordFormDialog
      {...dialog}
      record={lesson}
      titles={{ create: 'Ders Oluştur', edit: 'Ders Düzenle' }}
      successMessages={{ create: 'Ders başarıyla oluşturuldu.', edit: 'Ders başarıyla güncellendi.' }}
      schema={lessonSchema}
      empty={EMPTY_LESSON}
      valuesOf={lessonValuesOf}
      changes={useLessonChanges()}
    >
      {() => (
        <>
          <TextField name="shortcode" label="Kısa Kodu" />
          <TextField name="name" label="Ders Adı" />
        </>
      )}
    </RecordFormDialog>
  );
}
