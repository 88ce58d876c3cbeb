import { useVirtualizer } from '@tanstack/react-virtual';
import { useRef, type ReactNode } from 'react';
import { cn } from '@/components/ui/cn';

export interface VirtualTableProps {
  label: string;
  rowCount: number;
  /** Widths of the columns in pixels, the first one included. */
  widths: readonly number[];
  head: ReactNode;
  renderRow: (index: number) => ReactNode;
  rowHeight: number;
  empty?: ReactNode;
  className?: string;
}

/** A table that renders only the rows in view, so that thousands of rows scroll and edit without lag. */
export function VirtualTable({ label, rowCount, widths, head, renderRow, rowHeight, empty, className }: VirtualTableProps) {
  const frame = useRef<HTMLDivElement>(null);
  const virtualizer = useVirtualizer({
    count: rowCount,
    getScrollElement: () => frame.current,
    estimateSize: () => rowHeight,
    overscan: 8,
  });
  const items = virtualizer.getVirtualItems();
  const top = items[0]?.start ?? 0;
  const bottom = virtualizer.getTotalSize() - (items.at(-1)?.end ?? 0);
  const width = widths.reduce((sum, w) => sum + w, 0);

  return (
    <div ref={frame} className={cn('min-h-0 overflow-auto rounded-md border border-border', className)} data-virtual-table="">
      <table aria-label={label} aria-rowcount={rowCount + 1} className="table-fixed border-separate border-spacing-0 text-sm" style={{ width }}>
        <colgroup>
          {widths.map((w, i) => (
            <col key={i} style={{ width: w }} />
          ))}
        </colgroup>
        <thead className="sticky top-0 z-10 bg-muted">{head}</thead>
        <tbody>
          {top > 0 && <tr aria-hidden style={{ height: top }} />}
          {items.map((item) => renderRow(item.index))}
          {bottom > 0 && <tr aria-hidden style={{ height: bottom }} />}
          {rowCount === 0 && empty && (
            <tr>
              <td colSpan={widths.length} className="px-3 py-10 text-center text-muted-foreground">
                {empty}
              </td>
            </tr>
          )}
        </tbody>
      </table>
    </div>
  );
}

export const headCellClass = 'h-9 truncate border-b border-border px-2 text-left text-xs font-semibold text-muted-foreground';
export const bodyCellClass = 'truncate border-b border-border px-2';
