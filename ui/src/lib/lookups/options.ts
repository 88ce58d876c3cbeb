import { personDisplayName } from '@/lib/list/display-name';

type Row = Record<string, unknown>;

export interface LookupOption<R = Row> {
  value: string | number;
  label: string;
  record: R;
}

const text = (value: unknown): string => (typeof value === 'string' ? value.trim() : typeof value === 'number' ? String(value) : '');
const joined = (...parts: unknown[]) => parts.map(text).filter(Boolean).join(' - ');

/** Options of a lookup; rows whose value is neither a non-empty text nor a number are left out. */
export function toOptions<R extends Row>(
  rows: readonly R[] | undefined,
  valueOf: (row: R) => unknown,
  labelOf: (row: R) => string,
): LookupOption<R>[] {
  const options: LookupOption<R>[] = [];
  for (const row of rows ?? []) {
    const value = valueOf(row);
    const usable = (typeof value === 'string' && value.trim() !== '') || (typeof value === 'number' && Number.isFinite(value));
    if (usable) options.push({ value: value as string | number, label: labelOf(row), record: row });
  }
  return options;
}

export const nameLabel = (row: Row): string => text(row.name);
export const bankLabel = (row: Row): string => joined(row.unique_id, row.account_name);
export const cashLabel = (row: Row): string => joined(row.unique_id, row.name);
export const installmentLabel = (row: Row): string => `${text(row.number_of_installments)} Taksit`;

/** `name surname - identity`, leaving out what the record lacks. */
export const employeeLabel = (row: Row): string =>
  joined([text(row.name), text(row.surname)].filter(Boolean).join(' ') || personDisplayName(row), row.identity);

function periodName(row: Row): string {
  const period = row.period;
  if (typeof period === 'object' && period !== null) return text((period as Row).name);
  return text(row.period_name);
}

/** `name_lastname`, optionally followed by " - (<period name>)". */
export function studentLabel(row: Row, withPeriod = false): string {
  const name = text(row.name_lastname) || personDisplayName(row);
  const period = withPeriod ? periodName(row) : '';
  return period ? `${name} - (${period})` : name;
}

/** `id`, or `unique_id` when the caller's form keeps that one. */
export const valueById = (row: Row): unknown => row.id;
export const valueByUniqueId = (row: Row): unknown => row.unique_id;
