// Income/expense types and entries: the rules with their exact messages, and record → values → body. Entry times
// travel as Turkey local time and are stored in UTC; the screen adds the fixed three hours to show them.
import { z } from 'zod';
import type { Id } from '@/lib/api';
import { formatWallClock, parseWallClock, toKurus } from '@/lib/format';
import type { CompanyId } from '@/lib/query';

export type EntryType = 'Gelir' | 'Gider';

export interface IncomeExpenseType {
  id: Id;
  type?: EntryType | string;
  type_name?: string;
  created_at?: string;
  updated_at?: string;
  [field: string]: unknown;
}

export interface IncomeExpenseEntry {
  id: Id;
  type_id?: Id;
  type_infos?: { type?: string; type_name?: string } | null;
  description?: string;
  price?: number | string;
  transaction_date?: string;
  updated_at?: string;
  bank_id?: string | null;
  cash_id?: string | null;
  [field: string]: unknown;
}

// --- types -------------------------------------------------------------------------------------

export const TYPE_OPTIONS = [
  { value: 'Gelir', label: 'Gelir' },
  { value: 'Gider', label: 'Gider' },
];

export const typeSchema = z.object({
  type: z.string().nullable().refine((value) => ['Gelir', 'Gider'].includes(value ?? ''), 'Lütfen tip belirtin'),
  type_name: z.string().trim().min(1, 'Lütfen tip adını belirtin'),
});

export type TypeFormValues = z.infer<typeof typeSchema>;

export const EMPTY_TYPE: TypeFormValues = { type: null, type_name: '' };
export const typeValuesOf = (row: IncomeExpenseType): TypeFormValues => ({ type: row.type ?? null, type_name: row.type_name ?? '' });
export const typeCreateBody = (companyId: CompanyId, values: TypeFormValues) => ({ type: values.type, type_name: values.type_name, company_id: companyId });
export const typeUpdateBody = (companyId: CompanyId, row: IncomeExpenseType, values: TypeFormValues) => ({
  ...row, type: values.type, type_name: values.type_name, company_id: companyId,
});

// --- times ------------------------------------------------------------------------------------

/** Turkey's fixed offset from UTC, in hours (no daylight saving since 2016). */
export const TURKEY_OFFSET_HOURS = 3;

/** A stored (UTC) time as the local "yyyy-MM-ddTHH:mm" the date-time input shows; the machine's zone plays no part. */
export function shownLocalTime(stored: unknown): string {
  const w = parseWallClock(stored);
  if (!w) return '';
  const shifted = new Date(Date.UTC(w.year, w.month - 1, w.day, w.hour + TURKEY_OFFSET_HOURS, w.minute, w.second));
  return formatWallClock(
    {
      year: shifted.getUTCFullYear(), month: shifted.getUTCMonth() + 1, day: shifted.getUTCDate(),
      hour: shifted.getUTCHours(), minute: shifted.getUTCMinutes(), second: 0,
    },
    'yyyy-MM-ddTHH:mm',
  );
}

/** The stored time shown as "dd.MM.yyyy HH:mm" of Turkey. */
export const formatLocalTime = (stored: unknown): string => {
  const local = parseWallClock(shownLocalTime(stored));
  return local ? formatWallClock(local, 'dd.MM.yyyy HH:mm') : '';
};

// --- entries ------------------------------------------------------------------------------------

export type CashOrBank = 'cash' | 'bank';

export const CASH_BANK_OPTIONS = [
  { value: 'cash', label: 'Kasa' },
  { value: 'bank', label: 'Banka' },
];

export interface EntryFormValues {
  type_id: string | null;
  cash_bank: CashOrBank | null;
  bank_id: string | null;
  cash_id: string | null;
  transaction_date: string;
  price: number | null;
  description: string;
}

export const EMPTY_ENTRY: EntryFormValues = {
  type_id: null, cash_bank: null, bank_id: null, cash_id: null, transaction_date: '', price: null, description: '',
};

export const entrySchema = z
  .custom<EntryFormValues>((value) => typeof value === 'object' && value !== null)
  .superRefine((values, ctx) => {
    const issue = (path: keyof EntryFormValues, message: string) => ctx.addIssue({ code: 'custom', path: [path], message });
    if (!values.type_id) issue('type_id', 'Lütfen gelir/gider tipini seçin');
    if (!values.cash_bank) issue('cash_bank', 'Lütfen kasa/banka tipini seçin');
    if (values.cash_bank === 'bank' && !values.bank_id) issue('bank_id', 'Lütfen banka seçin.');
    if (values.cash_bank === 'cash' && !values.cash_id) issue('cash_id', 'Lütfen kasa seçin.');
    if (!values.transaction_date) issue('transaction_date', 'Lütfen işlem tarihini belirtin.');
    else if (values.transaction_date.length < 10) issue('transaction_date', 'Lütfen geçerli bir işlem tarihi belirtin.');
    if (values.price === null || toKurus(values.price) === null) issue('price', 'Lütfen ödeme tutarını belirtin.');
    const description = values.description.trim();
    if (description === '') issue('description', 'Lütfen gelir/gider başlığı belirtin.');
    else if (description.length < 3) issue('description', 'Gelir/gider başlığı en az 3 karakter belirtin.');
  });

export const entryCreateBody = (companyId: CompanyId, values: EntryFormValues) => ({
  type_id: values.type_id,
  cash_bank: values.cash_bank,
  description: values.description,
  transaction_date: values.transaction_date,
  bank_id: values.bank_id ?? '',
  cash_id: values.cash_id ?? '',
  price: values.price === null ? null : Number(values.price),
  company_id: companyId,
});

export function entryValuesOf(row: IncomeExpenseEntry): EntryFormValues {
  return {
    type_id: row.type_id == null ? null : String(row.type_id),
    cash_bank: row.cash_id ? 'cash' : 'bank',
    bank_id: row.bank_id ?? null,
    cash_id: row.cash_id ?? null,
    transaction_date: shownLocalTime(row.transaction_date),
    price: row.price == null || row.price === '' ? null : Number(row.price),
    description: row.description ?? '',
  };
}

type ReplacedWhenChanged = 'type_id' | 'price' | 'transaction_date' | 'bank_id' | 'cash_id';

/** The row as loaded, with the description and kind as typed and the other fields only where the user changed them. */
export function entryUpdateBody(companyId: CompanyId, row: IncomeExpenseEntry, values: EntryFormValues, changed: ReadonlySet<string>) {
  const loaded = entryValuesOf(row);
  const pick = (field: ReplacedWhenChanged) => (changed.has(field) ? values[field] : loaded[field]);
  const price = pick('price');
  return {
    ...row,
    description: values.description,
    cash_bank: values.cash_bank,
    type_id: pick('type_id'),
    price: price === null ? null : Number(price),
    // An unchanged time goes back as the local time it was shown as.
    transaction_date: pick('transaction_date'),
    bank_id: pick('bank_id') ?? '',
    cash_id: pick('cash_id') ?? '',
    company_id: companyId,
  };
}
