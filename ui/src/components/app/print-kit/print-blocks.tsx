import type { ReactNode } from 'react';
import { useLetterhead } from './letterhead-context';

export interface PrintHeaderProps {
  /** Show the institution's logo (default true). */
  logo?: boolean;
  /** Show the institution's stamp after the header's own content (default false). */
  stamp?: boolean;
  /** The right-hand side: document number, date and the like. */
  children?: ReactNode;
}

export function PrintHeader({ logo = true, stamp = false, children }: PrintHeaderProps) {
  const letterhead = useLetterhead();
  return (
    <header className="print-header">
      <div className="print-header-institution">
        {logo && letterhead?.logo && <img className="print-logo" src={letterhead.logo} alt="Logo" />}
        {letterhead?.name && <h2 className="print-institution-name">{letterhead.name}</h2>}
      </div>
      <div className="print-header-aside">
        {children}
        {stamp && letterhead?.stamp && <img className="print-stamp" src={letterhead.stamp} alt="Kaşe" />}
      </div>
    </header>
  );
}

export function PrintTitle({ children }: { children: ReactNode }) {
  return <h1 className="print-title">{children}</h1>;
}

export interface PrintGridProps {
  columns?: 1 | 2 | 3 | 4;
  children: ReactNode;
}

export function PrintGrid({ columns = 3, children }: PrintGridProps) {
  return (
    <div className="print-grid" data-columns={columns}>
      {children}
    </div>
  );
}

export function PrintField({ label, children }: { label: ReactNode; children?: ReactNode }) {
  return (
    <div className="print-field">
      <span className="print-field-label">{label}</span> <span className="print-field-value">{children}</span>
    </div>
  );
}

export interface PrintColumn<Row> {
  header: ReactNode;
  cell: (row: Row, index: number) => ReactNode;
  align?: 'left' | 'center' | 'right';
  width?: string;
}

export interface PrintTableProps<Row> {
  columns: readonly PrintColumn<Row>[];
  rows: readonly Row[];
  rowKey?: (row: Row, index: number) => string | number;
  /** A closing row such as totals; printed once, after the last row. */
  footer?: ReactNode;
}

export function PrintTable<Row>({ columns, rows, rowKey, footer }: PrintTableProps<Row>) {
  return (
    <table className="print-table">
      <thead>
        <tr>
          {columns.map((column, i) => (
            <th key={i} style={{ textAlign: column.align, width: column.width }}>
              {column.header}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {rows.map((row, index) => (
          <tr key={rowKey ? rowKey(row, index) : index}>
            {columns.map((column, i) => (
              <td key={i} style={{ textAlign: column.align }}>
                {column.cell(row, index)}
              </td>
            ))}
          </tr>
        ))}
      </tbody>
      {footer && <tfoot className="print-table-footer">{footer}</tfoot>}
    </table>
  );
}

export function SignatureBlock({ label, children }: { label: ReactNode; children?: ReactNode }) {
  return (
    <div className="print-signature">
      <div className="print-signature-label">{label}</div>
      <div className="print-signature-space">{children}</div>
    </div>
  );
}

export const COMPANY_SIGNATURE_LABEL = 'Firma Kaşe ve İmza:';

export interface SignaturesRowProps {
  /** Add the institution's stamp-and-signature block after the page's own (default true). */
  stamp?: boolean;
  companyLabel?: ReactNode;
  children?: ReactNode;
}

export function SignaturesRow({ stamp = true, companyLabel = COMPANY_SIGNATURE_LABEL, children }: SignaturesRowProps) {
  const letterhead = useLetterhead();
  return (
    <div className="print-signatures">
      {children}
      {stamp && (
        <SignatureBlock label={companyLabel}>
          {letterhead?.stamp && <img className="print-stamp" src={letterhead.stamp} alt="Kaşe" />}
        </SignatureBlock>
      )}
    </div>
  );
}
