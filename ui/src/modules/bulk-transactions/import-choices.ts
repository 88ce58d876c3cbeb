// What both import field sets build their columns from.
import type { SelectOption, ValidationRule } from '@/components/app/spreadsheet-import/core';

type Row = Record<string, unknown>;

const text = (value: unknown): string => (typeof value === 'string' ? value : typeof value === 'number' ? String(value) : '');

/** A choice column's options from a lookup; rows without a usable value are left out. */
export function choiceOptions(rows: readonly Row[], labelKey: string, valueKey = 'id'): SelectOption[] {
  const out: SelectOption[] = [];
  for (const row of rows) {
    const value = row[valueKey];
    if (typeof value === 'number' || (typeof value === 'string' && value !== '')) out.push({ label: text(row[labelKey]), value });
  }
  return out;
}

export const required = (errorMessage: string): readonly ValidationRule[] => [{ rule: 'required', errorMessage, level: 'error' }];
