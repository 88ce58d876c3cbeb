import { useMemo } from 'react';
import { useFormContext, useWatch } from 'react-hook-form';
import { MultiSelect } from '@/components/app/filters';
import type { OptionValue } from '@/components/app/filters/options';
import { FormField } from '@/components/app/form-fields';
import { studentLabel } from '@/lib/lookups';
import { ClassBranchSelect } from './class-branch-select';
import { LookupField } from './lookup-field';
import { useLookupRows } from './use-lookup-rows';

export interface ClassAndBranchFieldsProps {
  classField?: string;
  branchField?: string;
  /** The branch may be emptied again (an update of a stored choice). */
  branchClearable?: boolean;
}

/** "Sınıf", then "Şube" among the chosen class's branches. */
export function ClassAndBranchFields({ classField = 'classes_id', branchField = 'classes_branch_id', branchClearable }: ClassAndBranchFieldsProps) {
  const { control } = useFormContext();
  const classId = useWatch({ control, name: classField }) as OptionValue | null;
  return (
    <>
      <LookupField name={classField} label="Sınıf" select="class" />
      <FormField
        name={branchField}
        label="Şube"
        hint="Lütfen önce sınıf, daha sonrasında şube seçin"
        render={({ value, onChange, onBlur, id }) => (
          <ClassBranchSelect
            id={id}
            classId={classId}
            clearable={branchClearable}
            value={value as OptionValue | null}
            onChange={(next) => (onChange(next), onBlur())}
          />
        )}
      />
    </>
  );
}

const NO_STUDENTS: StudentPair[] = [];

export interface StudentPair {
  value: OptionValue;
  label: string;
}

/**
 * The chosen students' options: the definite registrations of the active period, plus any already chosen
 * (named from the lookup, else as they came).
 */
export function studentOptions(rows: readonly Record<string, unknown>[], chosen: readonly StudentPair[]): StudentPair[] {
  const active = rows
    .filter((r) => (r.period as { is_active?: boolean } | null | undefined)?.is_active !== false)
    .map((r) => ({ value: r.id as OptionValue, label: studentLabel(r) }));
  const listed = new Set(active.map((o) => String(o.value)));
  const byId = new Map(rows.map((r) => [String(r.id), r]));
  const extra = chosen
    .filter((c) => !listed.has(String(c.value)))
    .map((c) => {
      const row = byId.get(String(c.value));
      return { value: c.value, label: row ? studentLabel(row) : c.label || String(c.value) };
    });
  return [...active, ...extra];
}

/** Several students as {value, label} pairs. */
export function StudentsField({ name = 'students', label = 'Öğrenci Adı' }: { name?: string; label?: string }) {
  const { rows, isLoading } = useLookupRows('registrations');
  const { control } = useFormContext();
  const chosen = (useWatch({ control, name }) as StudentPair[] | undefined) ?? NO_STUDENTS;
  const options = useMemo(() => studentOptions(rows, chosen), [rows, chosen]);
  return (
    <FormField
      name={name}
      label={label}
      render={({ value, onChange, onBlur, id }) => (
        <MultiSelect
          id={id}
          options={options}
          loading={isLoading}
          placeholder="Öğrenci seçin"
          value={((value as StudentPair[] | undefined) ?? []).map((s) => s.value)}
          onChange={(values) => {
            onChange(options.filter((o) => values.some((v) => String(v) === String(o.value))));
            onBlur();
          }}
        />
      )}
    />
  );
}
