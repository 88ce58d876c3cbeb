import { useMemo } from 'react';
import { SearchableSelect, type OptionValue } from '@/components/app/filters';
import { LookupSelect } from '@/components/app/lookup-selects';
import type { Id } from '@/lib/api';
import type { PersonTab } from '../api';
import { useReaderStudents } from '../hooks';

export interface PersonChoice {
  id: Id;
  name: string;
}

/** A student of the card-reader list, or a staff member of the employee lookup. */
export function PersonSelect({ tab, value, onChange, label }: { tab: PersonTab; value: Id | null; onChange: (person: PersonChoice | null) => void; label: string }) {
  const students = useReaderStudents(tab === 'students');
  const options = useMemo(() => (students.data ?? []).map((s) => ({ value: s.id as OptionValue, label: s.name_lastname ?? String(s.id) })), [students.data]);
  if (tab === 'students') {
    return (
      <SearchableSelect
        aria-label={label}
        placeholder="Öğrenci seçin"
        emptyText="Kişi bulunamadı"
        loading={students.isLoading}
        options={options}
        value={value}
        onChange={(v, option) => onChange(v === null ? null : { id: v as Id, name: String(option?.label ?? '') })}
      />
    );
  }
  return (
    <LookupSelect
      select="employee"
      aria-label={label}
      value={value}
      onChange={(v, record) => onChange(v === null ? null : { id: v as Id, name: `${String(record?.name ?? '')} ${String(record?.surname ?? '')}`.trim() })}
    />
  );
}
