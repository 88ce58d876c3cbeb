// The lists the builder reads from other screens, and the checks over a deferred copy of the model.
import { useDeferredValue, useMemo } from 'react';
import type { EntityId } from '@/auth/session-record';
import { useSessionUser } from '@/auth/hooks';
import { LOOKUPS, useLookup } from '@/lib/lookups';
import { planCheck } from '../plan-check';
import { scheduleCheck } from '../schedule-check';
import { sectionStatus, teacherLoads } from '../stats';
import type { TimetableModel } from '../types';
import { branchEntries, builderDirectory, selectableTeachers, subjectSuggestions } from './directory';

type Row = Record<string, unknown>;
const NONE: Row[] = [];

export function useDirectory(model: TimetableModel, companyId: EntityId) {
  const employees = useLookup(LOOKUPS.employees, companyId);
  const classes = useLookup(LOOKUPS.classes, companyId);
  const branches = useLookup(LOOKUPS.classesBranch, companyId);
  const lessons = useLookup(LOOKUPS.lessonsManagement, companyId);
  const periods = useLookup(LOOKUPS.periods, companyId);
  const company = useSessionUser()?.company as { company_name?: string } | undefined;

  // The lookups hand back normalised rows already: employees paged, the others as lists.
  const employeeRows = employees.data?.results ?? NONE;
  const entries = useMemo(() => branchEntries(branches.data ?? NONE, classes.data ?? NONE, model), [branches.data, classes.data, model]);
  const directory = useMemo(() => builderDirectory(employeeRows, entries), [employeeRows, entries]);
  const teachers = useMemo(() => selectableTeachers(employeeRows), [employeeRows]);
  const suggestions = useMemo(() => subjectSuggestions(lessons.data ?? NONE, teachers, model), [lessons.data, teachers, model]);
  const activePeriod = (periods.data ?? NONE).find((p) => p.is_active === true || p.is_active === 1);

  const employeesReady = employees.isSuccess;
  // The checks follow the model a moment behind, so typing never waits for them.
  const deferred = useDeferredValue(model);
  const checks = useMemo(() => {
    if (!employeesReady) return { plan: null, schedule: null };
    const planned = deferred.sections.filter((s) => s.plan.length > 0).map((s) => s.key);
    return { plan: planCheck(deferred, directory, planned), schedule: scheduleCheck(deferred, directory) };
  }, [deferred, directory, employeesReady]);

  const stats = useMemo(() => {
    const planned = new Set(deferred.sections.filter((s) => s.plan.length > 0).map((s) => s.key));
    const unplaced = deferred.sections.reduce((n, s) => n + sectionStatus(deferred, s.key).missingTotal, 0);
    return {
      branchesWithoutPlan: entries.filter((e) => e.known && !planned.has(e.key)).length,
      overloadedTeachers: teacherLoads(deferred).filter((t) => t.overLimit || t.overloaded).length,
      unplacedHours: unplaced,
    };
  }, [deferred, entries]);

  return {
    entries,
    directory,
    teachers,
    suggestions,
    checks,
    stats,
    employeesReady,
    employeesFailed: employees.isError,
    schoolYear: typeof activePeriod?.name === 'string' ? activePeriod.name : '',
    companyName: company?.company_name ?? '',
  };
}

export type Directory = ReturnType<typeof useDirectory>;
