import { FileSpreadsheet } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import type { OptionValue } from '@/components/app/filters';
import { LookupSelect } from '@/components/app/lookup-selects';
import { Button } from '@/components/ui/button';
import { exportXlsx, type XlsxSheetSpec } from '@/lib/export';
import { reportOperationError } from '@/lib/query';

/** "Excel İndir": the page on screen as a spreadsheet; busy while it is written, a failure as an error toast. */
export function ExportButton<R>({ sheet, rows, fileSlug }: { sheet: (rows: readonly R[]) => XlsxSheetSpec<R>; rows: readonly R[] | undefined; fileSlug: string }) {
  const [busy, setBusy] = useState(false);
  const run = async () => {
    setBusy(true);
    try {
      await exportXlsx({ sheets: [sheet(rows ?? [])], fileSlug });
    } catch (error) {
      reportOperationError(error);
    } finally {
      setBusy(false);
    }
  };
  return (
    <Button type="button" variant="outline" busy={busy} onClick={() => void run()}>
      <FileSpreadsheet aria-hidden />
      Excel İndir
    </Button>
  );
}

/** The class filter of the application lists: "-" first for none; the value a number or the empty text. */
export function ClassFilter({ value, onChange }: { value: number | ''; onChange: (value: number | '') => void }) {
  return (
    <LookupSelect
      select="class"
      value={value}
      onChange={(next: OptionValue | null) => onChange(next == null || next === '' ? '' : Number(next))}
      noneLabel="-"
    />
  );
}

/** A confirm's sentence under the screen's name. */
export const ConfirmLines = ({ heading, children }: { heading: string; children: ReactNode }) => (
  <span className="flex flex-col gap-1">
    <span className="text-sm font-medium text-muted-foreground">{heading}</span>
    <span>{children}</span>
  </span>
);
