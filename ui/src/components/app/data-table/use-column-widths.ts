import { useLayoutEffect, useMemo, useRef, useState } from 'react';
import { columnWidth, fitColumnWidths } from '@/lib/list/column-width';
import type { Column } from './types';

export const SELECT_COLUMN_WIDTH = 46;

/**
 * Widths of the columns for the width available: fitted between their minimums and widths when that works,
 * else as they are (the table then scrolls sideways).
 */
export function useColumnWidths<Row>(columns: Column<Row>[], selectable: boolean, enabled: boolean) {
  const frame = useRef<HTMLDivElement>(null);
  const [available, setAvailable] = useState(0);

  useLayoutEffect(() => {
    const element = frame.current;
    if (!element || !enabled) return;
    const measure = () => setAvailable(element.clientWidth);
    measure();
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, [enabled]);

  const widths = useMemo(() => {
    // The actions column keeps the width its buttons need; the others share any room left.
    const bounds = columns.map((column) => ({ ...columnWidth(column), fixed: column.kind === 'actions' }));
    const extra = selectable ? SELECT_COLUMN_WIDTH : 0;
    return enabled && available > 0 ? fitColumnWidths(bounds, available - extra).widths : bounds.map((bound) => bound.width);
  }, [columns, selectable, enabled, available]);

  return { frame, widths };
}

/** The columns with the actions column widened (never narrowed) to what its buttons need, and kept from shrinking. */
export function useActionsColumnWidth<Row>(columns: Column<Row>[], needed: number): Column<Row>[] {
  return useMemo(
    () => columns.map((column) => (column.kind === 'actions' && needed > column.size ? { ...column, size: needed, minSize: needed } : column)),
    [columns, needed],
  );
}
