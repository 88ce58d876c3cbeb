import { useId } from 'react';
import { cn } from '@/components/ui/cn';
import { columnLetters, headerRowLabel, type ImportWizard, type WizardState } from '../wizard';
import { bodyCellClass, headCellClass, VirtualTable } from './virtual-table';

const RADIO_WIDTH = 96;
const CELL_WIDTH = 150;

/** Step 2: every row of the sheet, one to be chosen as the header row. */
export function HeaderStep({ state, wizard }: { state: WizardState; wizard: ImportWizard }) {
  const t = wizard.texts;
  const group = useId();
  const rows = state.sheetRows;
  const width = rows.reduce((widest, row) => Math.max(widest, row.length), 0);
  const letters = Array.from({ length: width }, (_, i) => columnLetters(i));

  return (
    <div role="radiogroup" aria-label={t.headerStepTitle} className="flex min-h-0 flex-1 flex-col">
      <VirtualTable
        label={t.headerStepTitle}
        className="flex-1"
        rowCount={rows.length}
        rowHeight={36}
        widths={[RADIO_WIDTH, ...letters.map(() => CELL_WIDTH)]}
        head={
          <tr>
            <th scope="col" className={headCellClass}>
              <span className="sr-only">{t.headerStepTitle}</span>
            </th>
            {letters.map((letter) => (
              <th key={letter} scope="col" className={cn(headCellClass, 'text-center')}>
                {letter}
              </th>
            ))}
          </tr>
        }
        renderRow={(index) => {
          const chosen = index === state.headerIndex;
          const row = rows[index]!;
          return (
            <tr
              key={index}
              aria-rowindex={index + 2}
              data-chosen={chosen || undefined}
              className={cn('h-9 cursor-pointer', chosen ? 'bg-primary/10 font-medium' : 'hover:bg-accent')}
              onClick={() => wizard.selectHeaderRow(index)}
            >
              <td className={bodyCellClass}>
                <label className="flex cursor-pointer items-center gap-2 text-xs text-muted-foreground">
                  <input
                    type="radio"
                    name={group}
                    className="size-4 accent-(--color-primary)"
                    checked={chosen}
                    onChange={() => wizard.selectHeaderRow(index)}
                  />
                  {headerRowLabel(index, t)}
                </label>
              </td>
              {letters.map((letter, cell) => (
                <td key={letter} className={bodyCellClass} title={row[cell]}>
                  {row[cell] ?? ''}
                </td>
              ))}
            </tr>
          );
        }}
      />
    </div>
  );
}
