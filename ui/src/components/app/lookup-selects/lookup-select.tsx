import { useMemo } from 'react';
import { SearchableSelect } from '@/components/app/filters/searchable-select';
import type { OptionValue } from '@/components/app/filters/options';
import { LOOKUP_SELECTS, studentLabel, toOptions, valueByUniqueId, type LookupSelectName } from '@/lib/lookups';
import { useLookupRows } from './use-lookup-rows';

type Row = Record<string, unknown>;

export interface LookupSelectProps {
  select: LookupSelectName;
  value: OptionValue | null | undefined;
  onChange: (value: OptionValue | null, record: Row | null) => void;
  /** Students and employees: send `unique_id` instead of `id`. */
  valueKey?: 'id' | 'unique_id';
  /** Students: the period's name after the student's. */
  withPeriod?: boolean;
  /** Only these rows of the lookup (a class's branches, say). */
  filter?: (rows: Row[]) => Row[];
  optionLabel?: (row: Row) => string;
  /** A first option with this label for no choice. */
  noneLabel?: string;
  enabled?: boolean;
  disabled?: boolean;
  /** Offers "Seçimi temizle" while something is chosen (default on). */
  clearable?: boolean;
  placeholder?: string;
  /** Replaces the select's own "nothing found" text. */
  emptyText?: string;
  id?: string;
  'aria-label'?: string;
}

/** A searchable select over one of the shared lookups, with its own placeholder and "nothing found" text. */
export function LookupSelect({ select, value, onChange, valueKey = 'id', withPeriod = false, filter, optionLabel, enabled, ...rest }: LookupSelectProps) {
  const spec = LOOKUP_SELECTS[select];
  const { rows, isLoading } = useLookupRows(spec.lookup, enabled);
  const options = useMemo(() => {
    const labelOf = optionLabel ?? (select === 'student' && withPeriod ? (row: Row) => studentLabel(row, true) : spec.label);
    const valueOf = valueKey === 'unique_id' ? valueByUniqueId : spec.value;
    return toOptions(filter ? filter(rows) : rows, valueOf, labelOf);
  }, [rows, filter, optionLabel, select, withPeriod, valueKey, spec]);

  return (
    <SearchableSelect
      {...rest}
      value={value}
      loading={isLoading}
      options={options}
      placeholder={rest.placeholder ?? ('placeholder' in spec ? spec.placeholder : undefined)}
      emptyText={rest.emptyText ?? ('emptyText' in spec ? spec.emptyText : undefined)}
      onChange={(next) => onChange(next, options.find((option) => option.value === next)?.record ?? null)}
    />
  );
}
