import { PrintHeader, PrintTable, type PrintColumn } from '@/components/app/print-kit';
import { REPORT_SECTIONS, rangeText, sectionRows, totalLines, type EndOfDayReport, type ReportRange } from '../report';
import './report-print.css';

type Row = Record<string, unknown>;

/** The print-out: letterhead, centred heading, each section under a grey band, then the totals. */
export function ReportPrint({ report, range, companyName }: { report: EndOfDayReport; range: ReportRange; companyName: string }) {
  return (
    <>
      <PrintHeader />
      <div className="eod-heading">
        {companyName && <div>{companyName}</div>}
        <div className="eod-heading-title">Gün Sonu Raporu</div>
        <div>{rangeText(range)}</div>
      </div>
      {REPORT_SECTIONS.map((section) => {
        const rows = sectionRows(report, section);
        const columns: PrintColumn<Row>[] = section.columns.map((column) => ({
          header: column.header,
          align: column.align,
          cell: (row) => (column.bold ? <strong>{column.value(row)}</strong> : column.value(row)),
        }));
        return (
          <section key={section.key} className="eod-section" data-print-section={section.key}>
            <div className="eod-band">{section.title}</div>
            {rows.length === 0 ? <p className="eod-empty">{section.empty}</p> : <PrintTable columns={columns} rows={rows} />}
          </section>
        );
      })}
      <div className="eod-totals">
        {totalLines(report, range).map(({ label, value }) => (
          <div key={label}>
            {label} <strong>{value}</strong>
          </div>
        ))}
      </div>
    </>
  );
}
