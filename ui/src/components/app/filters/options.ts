import type { ReactNode } from 'react';

export type OptionValue = string | number;

export interface SelectOption {
  value: OptionValue;
  label: string;
  description?: string;
  /** Extra words the search also looks in. */
  keywords?: string[];
  disabled?: boolean;
  icon?: ReactNode;
}

/** Options whose value is neither a non-empty text nor a number are left out. */
export const usableOptions = (options: readonly SelectOption[]): SelectOption[] =>
  options.filter((option) => (typeof option.value === 'string' && option.value !== '') || (typeof option.value === 'number' && Number.isFinite(option.value)));

export const sameValue = (a: OptionValue | null | undefined, b: OptionValue | null | undefined): boolean =>
  a !== null && a !== undefined && b !== null && b !== undefined && String(a) === String(b);
