import { FileSpreadsheet, Info, Upload } from 'lucide-react';
import { useId, useRef, useState, type DragEvent } from 'react';
import { Button } from '@/components/ui/button';
import { cn } from '@/components/ui/cn';
import { Spinner } from '@/components/ui/spinner';
import { Tooltip } from '@/components/ui/tooltip';
import { ACCEPTED_EXTENSIONS } from '../core/accept';
import type { ReadProgress } from '../core/read-protocol';
import type { ImportField } from '../core/types';
import { exampleText, type ImportWizard, type WizardState } from '../wizard';

interface UploadStepProps {
  state: WizardState;
  wizard: ImportWizard;
  fields: readonly ImportField[];
}

const FIELD_WIDTH = 170;

/** Step 1: what the file should hold, the drop zone and, for a workbook of several sheets, the sheet. */
export function UploadStep({ state, wizard, fields }: UploadStepProps) {
  const t = wizard.texts;
  return (
    <div className="flex flex-col gap-6">
      <section aria-labelledby="import-expected" className="flex flex-col gap-2">
        <h3 id="import-expected" className="m-0 text-sm font-semibold">
          {t.expectedDataTitle} <span className="font-normal text-muted-foreground">{t.expectedDataNote}</span>
        </h3>
        <div className="overflow-x-auto rounded-md border border-border">
          <table className="table-fixed border-separate border-spacing-0 text-sm" style={{ width: fields.length * FIELD_WIDTH }}>
            <thead className="bg-muted">
              <tr>
                {fields.map((field) => (
                  <th key={field.key} scope="col" className="h-9 border-b border-border px-3 text-left text-xs font-semibold" style={{ width: FIELD_WIDTH }}>
                    <span className="flex items-center gap-1">
                      <span className="truncate">{field.label}</span>
                      {field.description && (
                        <Tooltip content={field.description}>
                          <button type="button" aria-label={field.description} className="shrink-0 cursor-help rounded text-muted-foreground">
                            <Info className="size-3.5" aria-hidden />
                          </button>
                        </Tooltip>
                      )}
                    </span>
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              <tr>
                {fields.map((field) => (
                  <td key={field.key} className="h-9 truncate px-3 text-muted-foreground">
                    {exampleText(field, t)}
                  </td>
                ))}
              </tr>
            </tbody>
          </table>
        </div>
      </section>

      <DropZone state={state} wizard={wizard} />

      {state.sheetNames.length > 1 && !state.reading && <SheetChoice state={state} wizard={wizard} />}
    </div>
  );
}

function DropZone({ state, wizard }: Omit<UploadStepProps, 'fields'>) {
  const t = wizard.texts;
  const input = useRef<HTMLInputElement>(null);
  const [over, setOver] = useState(false);
  const busy = state.reading;

  const take = (files: FileList | null) => {
    if (files) void wizard.chooseFiles([...files]);
  };
  const onDrop = (event: DragEvent) => {
    event.preventDefault();
    setOver(false);
    if (!busy) take(event.dataTransfer.files);
  };

  return (
    <div
      className={cn(
        'flex min-h-48 flex-col items-center justify-center gap-3 rounded-lg border-2 border-dashed p-6 text-center transition-colors',
        over ? 'border-primary bg-primary/5' : 'border-border bg-muted/40',
        busy && 'opacity-80',
      )}
      onDragOver={(event) => {
        event.preventDefault();
        if (!busy) setOver(true);
      }}
      onDragLeave={() => setOver(false)}
      onDrop={onDrop}
      aria-busy={busy || undefined}
      data-drop-zone=""
    >
      <input
        ref={input}
        type="file"
        className="sr-only"
        tabIndex={-1}
        aria-hidden
        accept={ACCEPTED_EXTENSIONS.join(',')}
        disabled={busy}
        data-import-file=""
        onChange={(event) => {
          take(event.currentTarget.files);
          // The same file may be chosen again after a failure.
          event.currentTarget.value = '';
        }}
      />
      {busy ? (
        <ReadingProgress progress={state.progress} label={t.parsing} />
      ) : (
        <>
          <Upload className="size-8 text-muted-foreground" aria-hidden />
          <p className="m-0 text-sm text-muted-foreground">{t.dropZoneHint}</p>
          <Button onClick={() => input.current?.click()}>
            <FileSpreadsheet aria-hidden />
            {t.fileButton}
          </Button>
          {state.file && (
            <p className="m-0 text-sm" data-chosen-file="">
              <span className="font-medium">{state.file.name}</span>
            </p>
          )}
        </>
      )}
    </div>
  );
}

function ReadingProgress({ progress, label }: { progress: ReadProgress | null; label: string }) {
  const share = progress?.stage === 'rows' && progress.total > 0 ? Math.round((progress.done / progress.total) * 100) : null;
  return (
    <div className="flex w-full max-w-sm flex-col items-center gap-3" role="status">
      <span className="flex items-center gap-2 text-sm font-medium">
        <Spinner />
        {label}
        {share !== null && <span className="tabular-nums text-muted-foreground">%{share}</span>}
      </span>
      <div
        className="h-1.5 w-full overflow-hidden rounded-full bg-border"
        role="progressbar"
        aria-label={label}
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={share ?? undefined}
      >
        <div className={cn('h-full rounded-full bg-primary transition-[width]', share === null && 'w-1/3 animate-pulse')} style={share === null ? undefined : { width: `${share}%` }} />
      </div>
    </div>
  );
}

function SheetChoice({ state, wizard }: Omit<UploadStepProps, 'fields'>) {
  const name = useId();
  return (
    <fieldset className="m-0 flex flex-col gap-2 rounded-md border border-border p-4">
      <legend className="px-1 text-sm font-semibold">{wizard.texts.sheetChoiceTitle}</legend>
      {state.sheetNames.map((sheet) => (
        <label key={sheet} className="flex cursor-pointer items-center gap-2 text-sm">
          <input
            type="radio"
            name={name}
            value={sheet}
            className="size-4 accent-(--color-primary)"
            checked={state.sheetName === sheet}
            onChange={() => wizard.chooseSheet(sheet)}
          />
          {sheet}
        </label>
      ))}
    </fieldset>
  );
}
