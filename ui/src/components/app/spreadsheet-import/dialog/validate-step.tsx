import { CircleAlert, Trash2 } from 'lucide-react';
import { useId } from 'react';
import { Button } from '@/components/ui/button';
import { Checkbox } from '@/components/ui/checkbox';
import { cn } from '@/components/ui/cn';
import { Switch } from '@/components/ui/switch';
import { Tooltip } from '@/components/ui/tooltip';
import { formatNumber } from '@/lib/format';
import type { CellError, ImportField, TableRow } from '../core/types';
import { emptyRowsText, headerRowLabel, visibleRows, type ImportWizard, type WizardState } from '../wizard';
import { CellEditor } from './cell-editors';
import { bodyCellClass, headCellClass, VirtualTable } from './virtual-table';

const SELECT_WIDTH = 44;
const FIELD_WIDTH = 170;
const ROW_NOUN = 'satır';

const TINT: Record<CellError['level'], string> = {
  error: 'bg-destructive/10',
  warning: 'bg-warning/15',
  info: 'bg-info/10',
};

const ICON_TONE: Record<CellError['level'], string> = {
  error: 'text-destructive',
  warning: 'text-warning',
  info: 'text-info',
};

interface ValidateStepProps {
  state: WizardState;
  wizard: ImportWizard;
  fields: readonly ImportField[];
}

/** Step 4: every built row, editable, with its errors; rows can be dropped. */
export function ValidateStep({ state, wizard, fields }: ValidateStepProps) {
  const t = wizard.texts;
  const switchId = useId();
  const rows = visibleRows(state);
  const chosenHere = rows.filter((row) => state.selection.has(row.id)).length;
  const headState = chosenHere === 0 ? false : chosenHere === rows.length ? true : 'indeterminate';

  return (
    <div className="flex min-h-0 flex-1 flex-col gap-3">
      <div className="flex flex-wrap items-center justify-between gap-3">
        <div className="flex items-center gap-4">
          <span className="text-sm text-muted-foreground tabular-nums" data-row-count="">
            {formatNumber(rows.length)} {ROW_NOUN}
          </span>
          <label htmlFor={switchId} className="flex cursor-pointer items-center gap-2 text-sm">
            <Switch id={switchId} checked={state.errorsOnly} onCheckedChange={(on) => wizard.setErrorsOnly(on)} />
            {t.errorsOnlySwitch}
          </label>
        </div>
        <Button variant="destructive-ghost" size="sm" disabled={state.selection.size === 0} onClick={() => wizard.discardSelected()}>
          <Trash2 aria-hidden />
          {t.discardSelected}
          {state.selection.size > 0 && <span className="tabular-nums">({formatNumber(state.selection.size)})</span>}
        </Button>
      </div>
      <VirtualTable
        label={t.validateStepTitle}
        className="flex-1"
        rowCount={rows.length}
        rowHeight={41}
        widths={[SELECT_WIDTH, ...fields.map(() => FIELD_WIDTH)]}
        empty={emptyRowsText(state, t)}
        head={
          <tr>
            <th scope="col" className={headCellClass}>
              <Checkbox
                aria-label="Tüm satırları seç"
                checked={headState}
                disabled={rows.length === 0}
                onCheckedChange={(checked) => {
                  const shown = new Set(rows.map((row) => row.id));
                  const others = [...state.selection].filter((id) => !shown.has(id));
                  wizard.setSelection(checked === true ? [...others, ...shown] : others);
                }}
              />
            </th>
            {fields.map((field) => (
              <th key={field.key} scope="col" className={headCellClass} title={field.label}>
                {field.label}
              </th>
            ))}
          </tr>
        }
        renderRow={(index) => (
          <ReviewRow key={rows[index]!.id} row={rows[index]!} index={index} fields={fields} chosen={state.selection.has(rows[index]!.id)} wizard={wizard} />
        )}
      />
    </div>
  );
}

interface ReviewRowProps {
  row: TableRow;
  index: number;
  fields: readonly ImportField[];
  chosen: boolean;
  wizard: ImportWizard;
}

function ReviewRow({ row, index, fields, chosen, wizard }: ReviewRowProps) {
  const t = wizard.texts;
  return (
    <tr aria-rowindex={index + 2} className={cn('h-10', chosen && 'bg-primary/5')} data-row-id={row.id}>
      <td className={bodyCellClass}>
        <Checkbox aria-label={headerRowLabel(index, t)} checked={chosen} onCheckedChange={() => wizard.toggleRow(row.id)} />
      </td>
      {fields.map((field) => {
        const error = row.errors?.[field.key];
        return (
          <td key={field.key} className={cn(bodyCellClass, 'px-1', error && TINT[error.level])} data-field={field.key} data-level={error?.level}>
            <div className="flex h-full items-center gap-1">
              <div className="min-w-0 flex-1">
                <CellEditor
                  field={field}
                  value={row.values[field.key]}
                  label={`${field.label}, ${headerRowLabel(index, t)}`}
                  invalid={error?.level === 'error'}
                  description={error?.message}
                  placeholder={t.optionSelectPlaceholder}
                  onCommit={(value) => wizard.editCell(row.id, field.key, value)}
                />
              </div>
              {error && (
                <Tooltip content={error.message}>
                  <span className={cn('shrink-0 cursor-help', ICON_TONE[error.level])} data-cell-error="">
                    <CircleAlert className="size-4" aria-hidden />
                  </span>
                </Tooltip>
              )}
            </div>
          </td>
        );
      })}
    </tr>
  );
}
