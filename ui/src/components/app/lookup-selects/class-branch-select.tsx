import { useCallback, useEffect } from 'react';
import type { OptionValue } from '@/components/app/filters/options';
import { branchClearsOnClassChange, branchesOfClass, classBranchLabel } from '@/lib/lookups';
import { LookupSelect, type LookupSelectProps } from './lookup-select';
import { useLookupRows } from './use-lookup-rows';

type Row = Record<string, unknown>;

export interface ClassBranchSelectProps extends Omit<LookupSelectProps, 'select' | 'filter' | 'optionLabel'> {
  classId: OptionValue | null | undefined;
  /** Every branch while no class is chosen. */
  all?: boolean;
  /** Keep a branch of another class when the class changes. */
  keepOnClassChange?: boolean;
  /** "<class name> - <branch name>". */
  withClassName?: boolean;
}

/** The branches of the chosen class; a branch that does not belong to a newly chosen class is cleared. */
export function ClassBranchSelect({ classId, all = false, keepOnClassChange = false, withClassName = false, ...rest }: ClassBranchSelectProps) {
  const { rows: branches, loaded } = useLookupRows('classesBranch', rest.enabled);
  const { rows: classes } = useLookupRows('classes', withClassName && rest.enabled !== false);
  const { value, onChange } = rest;

  useEffect(() => {
    // Until the branches are there nothing can be judged, so a stored branch stays.
    if (!keepOnClassChange && branchClearsOnClassChange(value, classId, loaded ? branches : undefined)) onChange(null, null);
    // Only a change of the class (or the branches arriving) clears; the value itself is the user's to set.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [classId, branches, loaded]);

  const filter = useCallback((rows: Row[]) => branchesOfClass(rows, classId, all), [classId, all]);
  const label = useCallback((row: Row) => (withClassName ? classBranchLabel(row, classes) : String(row.name ?? '')), [withClassName, classes]);
  return <LookupSelect {...rest} select="classBranch" filter={filter} optionLabel={label} />;
}
