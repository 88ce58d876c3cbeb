import { useState, type ReactNode } from 'react';
import { FormField } from '@/components/app/form-fields';
import { FilePicker } from '@/components/app/upload';
import { Button } from '@/components/ui/button';
import { reportOperationError } from '@/lib/query';
import { notify } from '@/lib/toast';
import { openDocument } from './document-links';

export const DOCUMENT_ACCEPT =
  '.pdf,.doc,.docx,application/pdf,application/msword,application/vnd.openxmlformats-officedocument.wordprocessingml.document';

export interface DocumentsFieldProps {
  /** The form field holding the list of addresses. */
  name?: string;
  label?: ReactNode;
  /** Stores the files and answers their addresses. */
  upload: (files: File[]) => Promise<string[]>;
}

/** Files dropped or chosen are uploaded at once and their addresses appended; each is listed with "Sil". */
export function DocumentsField({ name = 'documents', label = 'Dokümanlar', upload }: DocumentsFieldProps) {
  const [busy, setBusy] = useState(false);
  return (
    <FormField
      name={name}
      label={label}
      render={({ value, onChange, id }) => {
        const list = (value as string[] | undefined) ?? [];
        const add = async (files: File[]) => {
          if (files.length === 0) return;
          setBusy(true);
          try {
            const added = await upload(files);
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
              void add([...e.dataTransfer.files]);
            }}
          >
            <FilePicker id={id} multiple disabled={busy} accept=".pdf,.doc,.docx" onFiles={(files) => void add(files)} />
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

/** A file field for several PDF or Word files kept in the form until it is sent. */
export function DocumentFilesField({ name = 'documents', label = 'Doküman Ekle' }: { name?: string; label?: ReactNode }) {
  return (
    <FormField
      name={name}
      label={label}
      render={({ value, onChange, id }) => (
        <div className="flex flex-col gap-1">
          <FilePicker id={id} multiple accept={DOCUMENT_ACCEPT} onFiles={(files) => onChange(files)} />
          {((value as File[]) ?? []).map((f) => (
            <span key={f.name} className="text-sm text-muted-foreground">
              {f.name}
            </span>
          ))}
        </div>
      )}
    />
  );
}
