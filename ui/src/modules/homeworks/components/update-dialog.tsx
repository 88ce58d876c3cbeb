import { useEffect, useMemo, useState } from 'react';
import { FormDialog } from '@/components/app/dialogs';
import { DocumentsField } from '@/components/app/documents';
import { prepare } from '@/components/app/html-content';
import { ClassAndBranchFields } from '@/components/app/lookup-selects';
import { useInstitution } from '@/auth/institution';
import { homeworksApi, type Homework } from '../api';
import { updateBody, updateSchema, updateValues, type UpdateValues } from '../forms';
import { useHomeworkChanges } from '../hooks';
import { LessonDetailsAndDeadline } from './homework-fields';

/** "Ödev Güncelle": the stored description is cleaned before the editor sees it. */
export function UpdateDialog({ homework, onClose }: { homework: Homework | null; onClose: () => void }) {
  const { companyId } = useInstitution();
  const { update } = useHomeworkChanges();
  const schema = useMemo(() => updateSchema(), []);
  const [values, setValues] = useState<UpdateValues | undefined>(undefined);
  useEffect(() => {
    let live = true;
    setValues(undefined);
    if (homework) {
      void prepare(homework.homework_details ?? '').then((clean) => live && setValues(updateValues(homework, () => clean)));
    }
    return () => {
      live = false;
    };
  }, [homework]);
  return (
    <FormDialog<UpdateValues>
      open={homework !== null}
      onOpenChange={(open) => !open && onClose()}
      title="Ödev Güncelle"
      submitLabel="Güncelle"
      schema={schema}
      values={values}
      loading={values === undefined}
      successMessage="Ödev başarıyla güncellendi."
      onSubmit={(typed) => update.mutateAsync(updateBody(homework!, typed, companyId))}
    >
      <ClassAndBranchFields />
      <LessonDetailsAndDeadline>
        <DocumentsField upload={(files) => homeworksApi.uploadDocuments(companyId, files)} />
      </LessonDetailsAndDeadline>
    </FormDialog>
  );
}
