import { useEffect, useRef, useState } from 'react';
import { FormDialog, useConfirm } from '@/components/app/dialogs';
import { DocumentsField } from '@/components/app/documents';
import { dirtyNames } from '@/components/app/form-fields';
import { prepare } from '@/components/app/html-content';
import { useInstitution } from '@/auth/institution';
import { writtenExamsApi, type WrittenExam } from '../api';
import { updateBody, updateSchema, updateValues, type UpdateValues } from '../forms';
import { useExamChanges } from '../hooks';
import { ExamFields } from './exam-fields';

const UPDATE_EFFECT =
  'Bu sınavın kaydedilmiş değerlendirmeleri velilerin mobil uygulamasında sınav bilgileriyle birlikte görünür: ad, detay ve tarih değişikliği orada hemen yansır; sınıf / şube değişikliği değerlendirmeleri yeni sınıf / şubedeki velilere açar. Devam etmek istiyor musunuz?';

/** "Sınav Güncelle": the stored description is unescaped and cleaned before the editor sees it; asks before sending. */
export function UpdateDialog({ exam, onClose }: { exam: WrittenExam | null; onClose: () => void }) {
  const { companyId } = useInstitution();
  const confirm = useConfirm();
  const { update } = useExamChanges();
  const [values, setValues] = useState<UpdateValues | undefined>(undefined);
  // The question was cancelled: the form stays open as typed.
  const kept = useRef(false);
  useEffect(() => {
    let live = true;
    setValues(undefined);
    if (exam) void prepare(exam.exam_description ?? '').then((clean) => live && setValues(updateValues(exam, clean)));
    return () => {
      live = false;
    };
  }, [exam]);
  return (
    <FormDialog<UpdateValues, boolean>
      open={exam !== null}
      onOpenChange={(open) => {
        if (!open && kept.current) {
          kept.current = false;
          return;
        }
        if (!open) onClose();
      }}
      title="Sınav Güncelle"
      submitLabel="Güncelle"
      schema={updateSchema}
      values={values}
      loading={values === undefined}
      successMessage={(sent) => (sent ? 'Sınav başarıyla güncellendi.' : undefined)}
      onSubmit={async (typed, form) => {
        const body = updateBody(exam!, typed, dirtyNames(form.formState.dirtyFields), companyId);
        const sent = await confirm({
          title: 'Sınav Güncelle',
          message: `**${typed.exam_name.trim()}** adlı sınav güncellenecek. ${UPDATE_EFFECT}`,
          confirmLabel: 'Güncelle',
          tone: 'primary',
          onConfirm: () => update.mutateAsync(body),
        });
        kept.current = !sent;
        return sent;
      }}
    >
      <ExamFields updating documents={<DocumentsField label="Doküman Ekle" upload={(files) => writtenExamsApi.uploadDocuments(companyId, files)} />} />
    </FormDialog>
  );
}
