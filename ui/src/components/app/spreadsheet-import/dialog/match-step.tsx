import { ChevronRight, CircleCheck, EyeOff, RotateCcw } from 'lucide-react';
import { useState } from 'react';
import { SearchableSelect, type SelectOption } from '@/components/app/filters';
import { Button } from '@/components/ui/button';
import { cn } from '@/components/ui/cn';
import { Tooltip } from '@/components/ui/tooltip';
import { fieldOf } from '../core/columns';
import type { ColumnState, ImportField, SelectColumn } from '../core/types';
import { columnButtonText, isColumnSettled, optionSummary, type ImportWizard, type WizardState } from '../wizard';

interface MatchStepProps {
  state: WizardState;
  wizard: ImportWizard;
  fields: readonly ImportField[];
}

/** Step 3: one column of the file per grid column, its sample above and its field below. */
export function MatchStep({ state, wizard, fields }: MatchStepProps) {
  const t = wizard.texts;
  const fieldOptions: SelectOption[] = fields.map((field) => ({ value: field.key, label: field.label }));
  const template = { gridTemplateColumns: `repeat(${state.columns.length}, minmax(16rem, 18rem))` };
  return (
    <div className="min-h-0 overflow-x-auto pb-2" data-match-grid="">
      <div className="grid w-max gap-x-4 gap-y-3" style={template}>
        <h3 className="sticky left-0 col-span-full m-0 w-max text-sm font-semibold">{t.yourTable}</h3>
        {state.columns.map((column) => (
          <SampleCard key={column.index} column={column} data={state.data} wizard={wizard} />
        ))}
        <h3 className="sticky left-0 col-span-full m-0 mt-3 w-max text-sm font-semibold">{t.result}</h3>
        {state.columns.map((column) => (
          <ResultCell key={column.index} column={column} fields={fields} fieldOptions={fieldOptions} wizard={wizard} />
        ))}
      </div>
    </div>
  );
}

function SampleCard({ column, data, wizard }: { column: ColumnState; data: string[][]; wizard: ImportWizard }) {
  const ignored = column.type === 'ignored';
  const label = columnButtonText(column, wizard.texts);
  return (
    <div className={cn('flex flex-col rounded-lg border border-border bg-card shadow-xs', ignored && 'opacity-60')} data-column-card={column.index}>
      <div className="flex items-center justify-between gap-2 border-b border-border px-3 py-2">
        <span className={cn('truncate text-sm font-semibold', ignored && 'line-through')} title={column.header}>
          {column.header || '\u00a0'}
        </span>
        <Tooltip content={label}>
          <Button
            variant="ghost"
            size="icon-sm"
            aria-label={label}
            onClick={() => (ignored ? wizard.restoreColumn(column.index) : wizard.ignoreColumn(column.index))}
          >
            {ignored ? <RotateCcw aria-hidden /> : <EyeOff aria-hidden />}
          </Button>
        </Tooltip>
      </div>
      {[0, 1].map((row) => (
        <div key={row} className="truncate border-b border-border px-3 py-1.5 text-sm text-muted-foreground last:border-b-0" title={data[row]?.[column.index]}>
          {data[row]?.[column.index] || '\u00a0'}
        </div>
      ))}
    </div>
  );
}

interface ResultCellProps {
  column: ColumnState;
  fields: readonly ImportField[];
  fieldOptions: SelectOption[];
  wizard: ImportWizard;
}

function ResultCell({ column, fields, fieldOptions, wizard }: ResultCellProps) {
  const t = wizard.texts;
  if (column.type === 'ignored') {
    return (
      <p className="m-0 flex h-9 items-center px-1 text-sm text-muted-foreground" data-column-result={column.index}>
        {t.ignoredColumn}
      </p>
    );
  }
  const key = fieldOf(column);
  const field = fields.find((candidate) => candidate.key === key);
  const settled = isColumnSettled(column);
  return (
    <div className="flex flex-col gap-2" data-column-result={column.index}>
      <div className="flex items-center gap-2">
        <div className="min-w-0 flex-1">
          <SearchableSelect
            aria-label={`${t.result}: ${column.header}`}
            value={'value' in column ? column.value : null}
            options={fieldOptions}
            placeholder={t.fieldSelectPlaceholder}
            onChange={(value) => wizard.chooseField(column.index, value === null ? null : String(value))}
          />
        </div>
        <CircleCheck
          className={cn('size-5 shrink-0', settled ? 'text-success' : 'invisible')}
          aria-label={settled ? t.matched : undefined}
          aria-hidden={!settled}
          role={settled ? 'img' : undefined}
          data-settled={settled || undefined}
        />
      </div>
      {field && 'matchedOptions' in column && <OptionMatches key={field.key} column={column} field={field} wizard={wizard} />}
    </div>
  );
}

function OptionMatches({ column, field, wizard }: { column: SelectColumn; field: ImportField; wizard: ImportWizard }) {
  const t = wizard.texts;
  // Open at first while values still lack an option; after that the user decides.
  const [open, setOpen] = useState(column.type === 'matchedSelect');
  const options: SelectOption[] = field.fieldType.type === 'select' ? field.fieldType.options.map((o) => ({ value: o.value, label: o.label })) : [];
  return (
    <details
      className="group rounded-md border border-border bg-muted/40"
      open={open}
      onToggle={(event) => setOpen(event.currentTarget.open)}
    >
      <summary className="flex cursor-pointer list-none items-center gap-1 px-3 py-2 text-sm font-medium">
        <ChevronRight className="size-4 shrink-0 transition-transform group-open:rotate-90" aria-hidden />
        <span className="truncate">{optionSummary(column, field, t)}</span>
      </summary>
      <ul className="m-0 flex list-none flex-col gap-2 px-3 pb-3">
        {column.matchedOptions.map((option) => (
          <li key={option.entry} className="flex flex-col gap-1">
            <span className="truncate text-xs text-muted-foreground" title={option.entry}>
              {option.entry}
            </span>
            <SearchableSelect
              aria-label={`${field.label}: ${option.entry}`}
              value={option.value ?? null}
              options={options}
              placeholder={t.optionSelectPlaceholder}
              onChange={(value) => wizard.chooseOption(column.index, option.entry, value ?? undefined)}
            />
          </li>
        ))}
      </ul>
    </details>
  );
}
