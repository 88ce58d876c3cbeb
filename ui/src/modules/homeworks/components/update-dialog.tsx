import { useEffect, useMemo, useState } from 'react';
import { FormDialog } from '@/components/app/dialogs';
import { FormField } from '@/components/app/form-fields';
import { prepare } from '@/components/app/html-content';
import { FilePicker } from '@/components/app/upload';
import { Button } from '@/components/ui/button';
import { useInstitution } from '@/auth/institution';
import { reportOperationError } from '@/lib/query';
import { notify } from '@/lib/toast';
import { homeworksApi, type Homework } from '../api';
import { updateBody, updateSchema, updateValues, type UpdateValues } from '../forms';
import { useHomeworkChanges } from '../hooks';
import { openDocument } from './documents';
import { ClassAndBranchFields, LessonDetailsAndDeadline } from './homework-fields';

/** Files dropped or chosen are uploaded at once; each address is listed with "Sil". */
function DocumentsField() {
  const { companyId } = useInstitution();
  const [busy, setBusy] = useState(false);
  return (
    <FormField
      name="documents"
      label="Dokümanlar"
      render={({ value, onChange, id }) => {
        const list = (value as string[] | undefined) ?? [];
        const upload = async (files: File[]) => {
          if (files.length === 0) return;
          setBusy(true);
          try {
            const added = await homeworksApi.uploadDocuments(companyId, files);
            onChange([...list, ...added]);
            notify.success('Doküman başarıyla yüklendi.');
          } catch (error) {
            reportOperationError(error);
          } finally {
            setBusy(false);
          }
        };
        return (
          <div
            className="flex flex-col gap-2 rounded-md border border-dashed p-3"
            data-drop-zone=""
            onDragOver={(e) => e.preventDefault()}
            onDrop={(e) => {
              e.preventDefault();
              void upload([...e.dataTransfer.files]);
            }}
          >
            <FilePicker id={id} multiple disabled={busy} accept=".pdf,.doc,.docx" onFiles={(files) => void upload(files)} />
            {list.map((address, i) => (
              <div key={`${i}-${address}`} className="flex items-center justify-between gap-2 text-sm">
                <button type="button" className="cursor-pointer truncate text-primary underline" onClick={() => openDocument(address)}>
                  {address}
                </button>
                <Button type="button" variant="outline" size="sm" onClick={() => onChange(list.filter((_, j) => j !== i))}>
                  Sil
                </Button>
              </div>
            ))}
          </div>
        );
      }}
    />
  );
}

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
        <DocumentsField />
      </LessonDetailsAndDeadline>
    </FormDialog>
  );
}
