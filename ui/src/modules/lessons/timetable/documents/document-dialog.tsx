import { useFormContext, useWatch } from 'react-hook-form';
import { useMemo } from 'react';
import { useMutation } from '@tanstack/react-query';
import { FormDialog } from '@/components/app/dialogs';
import type { OptionValue } from '@/components/app/filters';
import { FormField } from '@/components/app/form-fields';
import { ClassBranchSelect, LookupField } from '@/components/app/lookup-selects';
import { FilePicker } from '@/components/app/upload';
import { Button } from '@/components/ui/button';
import { useInstitution } from '@/auth/institution';
import { platform } from '@/platform/platform';
import { timetableApi, timetableChanges, type TimetableDocumentRow } from '../api';
import { documentBody, documentHref, documentSchema, documentValues, type DocumentValues } from './document-form';

function BranchField() {
  const { control } = useFormContext<DocumentValues>();
  const classId = useWatch({ control, name: 'classes_id' }) as OptionValue | null;
  return (
    <FormField
      name="classes_branch_id"
      label="Şube"
      render={({ value, onChange, onBlur, id }) => (
        <ClassBranchSelect id={id} classId={classId} value={value as OptionValue | null} onChange={(next) => (onChange(next), onBlur())} />
      )}
    />
  );
}

/** One PDF or Word file; the current document's link stays until a new file is picked or it is removed. */
function DocumentField() {
  const { control, setValue } = useFormContext<DocumentValues>();
  const file = useWatch({ control, name: 'file' });
  const current = useWatch({ control, name: 'current' });
  const href = documentHref(current);
  return (
    <FormField
      name="file"
      label="Doküman Ekle"
      render={({ onChange, id }) => (
        <div className="flex flex-col gap-2">
          <FilePicker id={id} accept=".pdf,.doc,.docx" onFiles={(files) => onChange(files[0] ?? null)} />
          {!file && current && (
            <div className="flex items-center gap-2 text-sm">
              {href ? (
                <button type="button" className="cursor-pointer text-primary underline" onClick={() => platform.openExternal(href)}>
                  Ders Programı
                </button>
              ) : (
                <span>Ders Programı</span>
              )}
              <Button type="button" variant="outline" size="sm" onClick={() => setValue('current', null, { shouldDirty: true })}>
                Kaldır
              </Button>
            </div>
          )}
        </div>
      )}
    />
  );
}

/** "Ders Programı Düzenle": class, branch and the document, sent as one multipart request. */
export function DocumentDialog({ row, onClose }: { row: TimetableDocumentRow | null; onClose: () => void }) {
  const { companyId } = useInstitution();
  const update = useMutation({ mutationFn: (body: FormData) => timetableApi.updateDocument(body), meta: timetableChanges.meta('documents', companyId) });
  const values = useMemo(() => (row ? documentValues(row) : undefined), [row]);
  return (
    <FormDialog<DocumentValues>
      open={row !== null}
      onOpenChange={(open) => !open && onClose()}
      title="Ders Programı Düzenle"
      submitLabel="Düzenle"
      schema={documentSchema}
      values={values}
      successMessage="Ders programı başarıyla güncellendi."
      onSubmit={(typed) => update.mutateAsync(documentBody(row!, typed, companyId))}
    >
      <LookupField name="classes_id" label="Sınıf" select="class" />
      <BranchField />
      <DocumentField />
    </FormDialog>
  );
}
