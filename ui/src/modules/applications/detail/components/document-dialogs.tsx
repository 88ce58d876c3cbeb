import { FilePlus2, X } from 'lucide-react';
import { useId, useRef, useState, type DragEvent } from 'react';
import { z } from 'zod';
import { FormDialog } from '@/components/app/dialogs';
import { FormField, TextField } from '@/components/app/form-fields';
import { Button } from '@/components/ui/button';
import { cn } from '@/components/ui/cn';
import { folderNameProblem, fileSize } from '../rules';

const folderSchema = z.object({
  folder_name: z.string().superRefine((name, ctx) => {
    const problem = folderNameProblem(name);
    if (problem) ctx.addIssue({ code: 'custom', message: problem });
  }),
});

export function FolderDialog({ open, onOpenChange, onCreate }: { open: boolean; onOpenChange: (open: boolean) => void; onCreate: (name: string) => Promise<unknown> }) {
  return (
    <FormDialog<{ folder_name: string }>
      open={open}
      onOpenChange={onOpenChange}
      title="Yeni Klasör Oluştur"
      submitLabel="Oluştur"
      schema={folderSchema as never}
      defaultValues={{ folder_name: '' }}
      successMessage="Klasör başarıyla oluşturuldu."
      onSubmit={async ({ folder_name }) => void (await onCreate(folder_name.trim()))}
    >
      <TextField name="folder_name" label="Klasör Adı:" autoFocus />
    </FormDialog>
  );
}

const uploadSchema = z.object({ documents: z.array(z.instanceof(Blob)).min(1, 'Doküman ekleyin.') });

/** Files picked or dropped, shown as a grid; one can be taken out again. */
function DropZone({ id, files, onChange }: { id: string; files: File[]; onChange: (files: File[]) => void }) {
  const input = useRef<HTMLInputElement>(null);
  const [over, setOver] = useState(false);
  const add = (more: FileList | null) => onChange([...files, ...(more ? [...more] : [])]);
  const drop = (event: DragEvent) => {
    event.preventDefault();
    setOver(false);
    add(event.dataTransfer.files);
  };
  return (
    <div className="flex flex-col gap-3">
      <input ref={input} id={id} type="file" multiple className="sr-only" tabIndex={-1} onChange={(event) => (add(event.currentTarget.files), (event.currentTarget.value = ''))} />
      <button
        type="button"
        className={cn('flex cursor-pointer flex-col items-center gap-2 rounded-md border-2 border-dashed border-border p-6 text-sm', over && 'border-primary bg-primary/5')}
        onClick={() => input.current?.click()}
        onDragOver={(event) => (event.preventDefault(), setOver(true))}
        onDragLeave={() => setOver(false)}
        onDrop={drop}
      >
        <FilePlus2 className="size-6 text-muted-foreground" aria-hidden />
        Dosya Ekle
      </button>
      {files.length > 0 && (
        <ul className="m-0 grid list-none grid-cols-2 gap-2 p-0 sm:grid-cols-3" aria-label="Seçilen dosyalar">
          {files.map((file, index) => (
            <li key={`${index}-${file.name}`} className="flex min-w-0 items-center gap-1 rounded-md border border-border px-2 py-1 text-xs">
              <span className="min-w-0 flex-1 truncate" title={file.name}>{file.name}</span>
              <span className="text-muted-foreground">{fileSize(file.size)}</span>
              <Button variant="ghost" size="icon-sm" aria-label={`${file.name} çıkar`} onClick={() => onChange(files.filter((_, i) => i !== index))}>
                <X aria-hidden />
              </Button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

export function UploadDialog({ open, onOpenChange, onUpload }: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  onUpload: (files: File[], onProgress: (percent: number) => void) => Promise<unknown>;
}) {
  const [progress, setProgress] = useState<number | null>(null);
  const zoneId = useId();
  return (
    <FormDialog<{ documents: File[] }>
      open={open}
      onOpenChange={(next) => (setProgress(null), onOpenChange(next))}
      title="Yeni Dosya Yükle"
      submitLabel="Yükle"
      schema={uploadSchema as never}
      defaultValues={{ documents: [] }}
      successMessage="Dosya veya dosyalar başarıyla eklendi."
      onSubmit={async ({ documents }) => {
        setProgress(0);
        try {
          await onUpload(documents, setProgress);
        } finally {
          setProgress(null);
        }
      }}
    >
      <FormField
        name="documents"
        label="Dosyalar"
        render={({ value, onChange, onBlur }) => (
          <DropZone id={zoneId} files={(value as File[]) ?? []} onChange={(files) => (onChange(files), onBlur())} />
        )}
      />
      {progress !== null && (
        <div role="progressbar" aria-label="Yükleme" aria-valuemin={0} aria-valuemax={100} aria-valuenow={progress} className="h-2 w-full overflow-hidden rounded bg-muted">
          <div className="h-full bg-primary transition-[width]" style={{ width: `${progress}%` }} />
        </div>
      )}
    </FormDialog>
  );
}
