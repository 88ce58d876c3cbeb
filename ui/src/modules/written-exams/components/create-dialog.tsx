import { FormDialog } from '@/components/app/dialogs';
import { DocumentFilesField } from '@/components/app/documents';
import { useInstitution } from '@/auth/institution';
import { CREATE_DEFAULTS, createBody, createSchema, type CreateValues } from '../forms';
import { useExamChanges } from '../hooks';
import { ExamFields } from './exam-fields';

/** "Sınav Oluştur": the documents go with the exam in one multipart body. */
export function CreateDialog({ open, onOpenChange }: { open: boolean; onOpenChange: (open: boolean) => void }) {
  const { companyId } = useInstitution();
  const { create } = useExamChanges();
  return (
    <FormDialog<CreateValues>
      open={open}
      onOpenChange={onOpenChange}
      title="Sınav Oluştur"
      submitLabel="Oluştur"
      schema={createSchema}
      defaultValues={CREATE_DEFAULTS}
      successMessage="Sınav başarıyla oluşturuldu."
      onSubmit={(values) => create.mutateAsync(createBody(values, companyId))}
    >
      <ExamFields documents={<DocumentFilesField name="documents" label="Doküman Ekle" />} />
    </FormDialog>
  );
}
