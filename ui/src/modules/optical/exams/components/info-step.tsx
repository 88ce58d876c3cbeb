import { useController, useFormContext } from 'react-hook-form';
import { TextField } from '@/components/app/form-fields';
import { FilePicker } from '@/components/app/upload';
import { Label } from '@/components/ui/label';
import { Skeleton } from '@/components/ui/skeleton';
import { cn } from '@/components/ui/cn';
import { runtimeConfig } from '@/config/env';
import { omrOrigin, resolveImageUrl } from '../../designer/geometry';
import type { PublishedForm } from '../api';
import type { ReadingValues } from '../reading';

function FileField({ name, label, accept }: { name: 'dat_file' | 'fmt_file'; label: string; accept: string }) {
  const { field, fieldState } = useController<ReadingValues, typeof name>({ name });
  return (
    <div className="flex flex-col gap-1.5">
      <Label>{label}</Label>
      <FilePicker accept={accept} aria-label={label} onFiles={(files) => field.onChange(files[0] ?? null)} />
      <p role={fieldState.error ? 'alert' : undefined} className="m-0 min-h-5 text-sm text-destructive">{fieldState.error?.message}</p>
    </div>
  );
}

function FormCards({ forms, loading }: { forms: PublishedForm[] | undefined; loading: boolean }) {
  const { field, fieldState } = useController<ReadingValues, 'form_id'>({ name: 'form_id' });
  const origin = omrOrigin(runtimeConfig().omrApiUrl);
  if (loading) {
    return (
      <div className="grid gap-3 sm:grid-cols-3" aria-busy="true">
        {[0, 1, 2].map((i) => <Skeleton key={i} className="h-48" />)}
      </div>
    );
  }
  return (
    <div className="flex flex-col gap-2">
      {!forms || forms.length === 0 ? (
        <p className="m-0 text-sm text-muted-foreground">Henüz kayıtlı form bilginiz bulunmamaktadır</p>
      ) : (
        <div role="radiogroup" aria-label="Sınav formu" className="grid gap-3 sm:grid-cols-3">
          {forms.map((form) => {
            const checked = String(field.value) === String(form.id);
            const image = resolveImageUrl(form.image, origin);
            return (
              <button
                key={form.id}
                type="button"
                role="radio"
                aria-checked={checked}
                className={cn('flex cursor-pointer flex-col gap-2 rounded-md border p-3 text-left', checked && 'border-primary bg-primary/5')}
                onClick={() => field.onChange(form.id)}
              >
                {image ? <img src={image} alt="" className="h-36 w-full rounded object-contain" /> : <div className="h-36 w-full rounded bg-muted" />}
                <span className="flex items-center gap-2 text-sm font-medium">
                  <span aria-hidden className={cn('size-3 rounded-full border', checked && 'border-primary bg-primary')} />
                  {form.name ?? 'İsimsiz form'}
                </span>
              </button>
            );
          })}
        </div>
      )}
      {fieldState.error?.message && <p role="alert" className="m-0 text-sm text-destructive">{fieldState.error.message}</p>}
    </div>
  );
}

/** "Sınav İşlemleri": the exam's name, and its form or its two files. */
export function InfoStep({ forms, formsLoading }: { forms: PublishedForm[] | undefined; formsLoading: boolean }) {
  const type = useFormContext<ReadingValues>().watch('exam_type');
  return (
    <div className="flex flex-col gap-4">
      <header>
        <h2 className="m-0 text-lg font-semibold">Temel Sınav Bilgileriniz</h2>
        <p className="m-0 text-sm text-muted-foreground">Tüm adımları takip ederek burada belirterek.</p>
      </header>
      <div className="max-w-md">
        <TextField name="name" label="Sınav Adı" />
      </div>
      {type === 'optical' ? (
        <FormCards forms={forms} loading={formsLoading} />
      ) : (
        <div className="grid gap-4 md:grid-cols-2">
          <FileField name="dat_file" label="DAT Dosyasını Yükle" accept=".dat" />
          <FileField name="fmt_file" label="FMT Dosyasını Yükle" accept=".fmt,.fmt.bldm" />
        </div>
      )}
    </div>
  );
}
