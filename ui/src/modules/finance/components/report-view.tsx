import { Printer } from 'lucide-react';
import { DataTable, columnsFor } from '@/components/app/data-table';
import { PrintArea, usePrintArea } from '@/components/app/print-kit';
import { Button } from '@/components/ui/button';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { REPORT_SECTIONS, rangeText, sectionRows, totalLines, type EndOfDayReport, type ReportRange } from '../report';
import { ReportPrint } from './report-print';

type Row = Record<string, unknown>;
const column = columnsFor<Row>();

const SECTION_COLUMNS = REPORT_SECTIONS.map((section) =>
  section.columns.map((spec, index) =>
    column.custom(`c${index}`, spec.header, (row) => (spec.bold ? <strong>{spec.value(row)}</strong> : spec.value(row)), {
      align: spec.align === 'right' ? 'end' : 'start',
      size: 150,
    }),
  ),
);

/** Card "Rapor": the heading, the four sections, the totals and "Yazdır". */
export function ReportView({ report, range, companyName }: { report: EndOfDayReport; range: ReportRange; companyName: string }) {
  const { ref, print } = usePrintArea({ documentTitle: 'Gün Sonu Raporu' });
  return (
    <Card>
      <CardHeader className="flex flex-row items-center justify-between gap-3">
        <CardTitle>Rapor</CardTitle>
        <Button variant="outline" onClick={() => void print()}>
          <Printer aria-hidden />
          Yazdır
        </Button>
      </CardHeader>
      <CardContent className="flex flex-col gap-5">
        <div className="text-center">
          {companyName && <div className="font-medium">{companyName}</div>}
          <h2 className="m-0 text-lg font-semibold">Gün Sonu Raporu</h2>
          <div className="text-sm text-muted-foreground">{rangeText(range)}</div>
        </div>
        {REPORT_SECTIONS.map((section, index) => {
          const rows = sectionRows(report, section);
          return (
            <section key={section.key} className="flex flex-col gap-2" data-report-section={section.key}>
              <h3 className="m-0 text-base font-semibold">{section.title}</h3>
              {rows.length === 0 ? (
                <p className="m-0 text-sm text-muted-foreground">{section.empty}</p>
              ) : (
                <DataTable columns={SECTION_COLUMNS[index]!} data={rows} pageSizes={false} getRowId={(_row, i) => i} />
              )}
            </section>
          );
        })}
        <div className="flex flex-col items-end gap-1 text-sm" data-report-totals="">
          {totalLines(report, range).map(({ label, value }) => (
            <div key={label}>
              {label} <strong className="tabular-nums">{value}</strong>
            </div>
          ))}
        </div>
      </CardContent>
      <PrintArea ref={ref}>
        <ReportPrint report={report} range={range} companyName={companyName} />
      </PrintArea>
    </Card>
  );
}
