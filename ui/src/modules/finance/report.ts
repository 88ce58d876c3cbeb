// The end-of-day report: the form's date rules, the answer's shape and the grand total.
import { formatDate, formatMoney, kurusToNumber, toKurus } from '@/lib/format';

export interface ReportMovement {
  type?: string | null;
  description?: string | null;
  method?: string | null;
  price?: number | string | null;
  transaction_date?: string | null;
  expiration_date?: string | null;
}

export interface AccountFigures {
  income?: number | string | null;
  expense?: number | string | null;
  balance?: number | string | null;
}

export interface EndOfDayReport {
  incomeReport?: ReportMovement[] | null;
  expenseReport?: ReportMovement[] | null;
  cashesReport?: { unique_id?: string; name?: string; cash_infos?: AccountFigures[] | null }[] | null;
  banksReport?: { unique_id?: string; account_name?: string; bank_infos?: AccountFigures[] | null }[] | null;
  totalIncome?: number | string | null;
  totalExpense?: number | string | null;
  totalCashBalance?: number | string | null;
  totalBankBalance?: number | string | null;
}

/** The first element of the answer is the report; an empty list (or anything else) is none. */
export const reportOf = (response: unknown): EndOfDayReport | null =>
  Array.isArray(response) && typeof response[0] === 'object' && response[0] !== null ? (response[0] as EndOfDayReport) : null;

/** "Genel Toplam": both balances added in kuruş, a missing one counting 0; nothing when both are missing. */
export function grandTotal(report: EndOfDayReport): number | null {
  const cash = toKurus(report.totalCashBalance);
  const bank = toKurus(report.totalBankBalance);
  if (cash === null && bank === null) return null;
  return kurusToNumber((cash ?? 0) + (bank ?? 0));
}

export const REQUIRED_DATE = 'Tarih seçin.';
export const DATE_ORDER = 'Başlangıç tarihi, bitiş tarihinden büyük olamaz';

export interface ReportRange {
  start_date: string;
  end_date: string;
}

/** Errors by field; `yyyy-MM-dd` texts compare in calendar order. */
export function rangeErrors({ start_date, end_date }: ReportRange): Partial<Record<keyof ReportRange, string>> {
  const errors: Partial<Record<keyof ReportRange, string>> = {};
  if (!start_date) errors.start_date = REQUIRED_DATE;
  if (!end_date) errors.end_date = REQUIRED_DATE;
  else if (start_date && end_date < start_date) errors.end_date = DATE_ORDER;
  return errors;
}

/** The first figures of an account row ("cash_infos"/"bank_infos" hold one element). */
export const figuresOf = (infos: AccountFigures[] | null | undefined): AccountFigures => infos?.[0] ?? {};

export interface ReportColumn {
  header: string;
  value: (row: Record<string, unknown>) => string;
  bold?: boolean;
  align?: 'left' | 'right';
}

export interface ReportSection {
  key: 'incomeReport' | 'expenseReport' | 'cashesReport' | 'banksReport';
  title: string;
  empty: string;
  columns: ReportColumn[];
}

const field = (key: string) => (row: Record<string, unknown>) => (row[key] == null ? '' : String(row[key]));
const money = (value: unknown) => formatMoney(value);
const movementColumns = (word: 'Gelir' | 'Gider'): ReportColumn[] => [
  { header: `${word} Tipi`, value: field('type') },
  { header: 'Açıklama', value: field('description') },
  { header: `${word} Hedefi`, value: field('method') },
  { header: 'Tutar', value: (row) => money(row.price), bold: true, align: 'right' },
  { header: 'İşlem Tarihi', value: (row) => formatDate(row.transaction_date) },
  { header: 'Vade Tarihi', value: (row) => formatDate(row.expiration_date) },
];
const accountColumns = (word: 'Kasa' | 'Banka', name: string, infos: string, boldBalance: boolean): ReportColumn[] => {
  const figure = (row: Record<string, unknown>) => figuresOf(row[infos] as AccountFigures[] | undefined);
  return [
    { header: `${word} ID`, value: field('unique_id') },
    { header: `${word} Adı`, value: field(name) },
    { header: `${word} Gelir`, value: (row) => money(figure(row).income), align: 'right' },
    { header: `${word} Gider`, value: (row) => money(figure(row).expense), align: 'right' },
    { header: `${word} Bakiye`, value: (row) => money(figure(row).balance), bold: boldBalance, align: 'right' },
  ];
};

/** The four sections, shared by the screen and the print-out. */
export const REPORT_SECTIONS: readonly ReportSection[] = [
  { key: 'incomeReport', title: 'Gelirler', empty: 'Gelir bilgisi bulunmuyor', columns: movementColumns('Gelir') },
  { key: 'expenseReport', title: 'Giderler', empty: 'Gider bilgisi bulunmuyor', columns: movementColumns('Gider') },
  { key: 'cashesReport', title: 'Kasalar', empty: 'Kasa bilgisi bulunmuyor', columns: accountColumns('Kasa', 'name', 'cash_infos', true) },
  { key: 'banksReport', title: 'Banka Hesapları', empty: 'Banka bilgisi bulunmuyor', columns: accountColumns('Banka', 'account_name', 'bank_infos', false) },
];

export const sectionRows = (report: EndOfDayReport, section: ReportSection): Record<string, unknown>[] => {
  const rows = report[section.key];
  return Array.isArray(rows) ? (rows as Record<string, unknown>[]) : [];
};

/** The totals lines, each a label and its money text. */
export function totalLines(report: EndOfDayReport, range: ReportRange): { label: string; value: string }[] {
  const prefix = `(${formatDate(range.start_date)} / ${formatDate(range.end_date)})`;
  return [
    { label: `${prefix} - Gün Sonu Toplam Gelir :`, value: money(report.totalIncome) },
    { label: `${prefix} - Gün Sonu Toplam Gider :`, value: money(report.totalExpense) },
    { label: 'Kasa Toplam Bakiye:', value: money(report.totalCashBalance) },
    { label: 'Banka Toplam Bakiye:', value: money(report.totalBankBalance) },
    { label: 'Genel Toplam:', value: money(grandTotal(report)) },
  ];
}

export const rangeText = (range: ReportRange) =>
  `${formatDate(range.start_date, 'dateLong')} - ${formatDate(range.end_date, 'dateLong')}`;
