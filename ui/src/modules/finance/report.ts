// The end-of-day report: the form's date rules, the answer's shape and the grand total.
import { kurusToNumber, toKurus } from '@/lib/format';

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
