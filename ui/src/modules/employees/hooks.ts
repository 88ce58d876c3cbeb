import { useMutation, useQuery } from '@tanstack/react-query';
import { useInstitution } from '@/auth/institution';
import type { Id } from '@/lib/api';
import { useListParams, useListQuery } from '@/lib/list';
import type { CompanyId } from '@/lib/query';
import {
  employeeChanges, employeeKeys, employeesApi, hrChange, majorKeys, type Employee, type EmployeeListParams, type HrSection,
  type Major, type MajorListParams,
} from './api';
import { HR_SILENT_STATUS } from './file-rules';

export const LIST_DEFAULTS: EmployeeListParams = { page: 1, limit: 10, sortBy: '', search: '', job_id: '' };
export const MAJOR_DEFAULTS: MajorListParams = { page: 1, limit: 10, sortBy: '', search: '' };

export function useEmployeeList() {
  const { companyId } = useInstitution();
  const list = useListParams({ defaults: LIST_DEFAULTS, debounceKeys: ['search'] });
  const query = useListQuery<Employee, EmployeeListParams>({
    domain: 'employees',
    companyId,
    params: list.applied,
    fetch: (params, signal) => employeesApi.list(companyId, params, signal),
  });
  return { list, query };
}

export function useMajorList() {
  const { companyId } = useInstitution();
  const list = useListParams({ defaults: MAJOR_DEFAULTS, debounceKeys: ['search'], apply: 'auto' });
  const query = useListQuery<Major, MajorListParams>({
    domain: 'majors',
    companyId,
    params: list.applied,
    fetch: (params, signal) => employeesApi.majors(companyId, params, signal),
  });
  return { list, query };
}

/** The majors the employee form picks from (open to every user of the company). */
export function useMajorOptions() {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: majorKeys.general(companyId),
    queryFn: ({ signal }) => employeesApi.majorsGeneral(companyId, signal),
    select: (rows) => rows.map((row) => ({ value: row.id, label: String(row.name ?? '') })),
  });
}

export function useEmployee(id: Id, enabled = true) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: employeeKeys.detail(companyId, id),
    queryFn: ({ signal }) => employeesApi.detail(id, signal),
    enabled,
  });
}

/** One HR read: silent for the statuses its section states itself. */
export function useHrRead<T>(
  employeeId: Id,
  section: HrSection,
  read: (companyId: CompanyId, employeeId: Id, signal?: AbortSignal) => Promise<T>,
  enabled = true,
) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: employeeKeys.hr(companyId, employeeId, section),
    queryFn: ({ signal }) => read(companyId, employeeId, signal),
    enabled,
    meta: { silentStatus: HR_SILENT_STATUS },
  });
}

/**
 * The whole identity, SGK number and IBAN, read only while `shown`; the cache lets go of them as soon as nothing
 * shows them (gcTime 0), and the key holds no value of them.
 */
export function useSensitiveProfile(employeeId: Id, shown: boolean) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: employeeKeys.hr(companyId, employeeId, 'sensitive'),
    queryFn: ({ signal }) => employeesApi.sensitive(companyId, employeeId, signal),
    enabled: shown,
    gcTime: 0,
    staleTime: 0,
  });
}

export function useEmployeeChanges() {
  const { companyId } = useInstitution();
  const meta = employeeChanges.meta('employee', companyId);
  return {
    create: useMutation({ mutationFn: (body: FormData) => employeesApi.create(body), meta }),
    update: useMutation({ mutationFn: (body: FormData) => employeesApi.update(body), meta }),
    remove: useMutation({ mutationFn: (row: Employee) => employeesApi.remove(companyId, row.id), meta }),
  };
}

export function useMajorChanges() {
  const { companyId } = useInstitution();
  const meta = employeeChanges.meta('major', companyId);
  return {
    create: useMutation({ mutationFn: (body: FormData) => employeesApi.createMajor(body), meta }),
    update: useMutation({ mutationFn: (body: FormData) => employeesApi.updateMajor(body), meta }),
    remove: useMutation({ mutationFn: (id: Id) => employeesApi.removeMajor(companyId, id), meta }),
  };
}

export function useSaveProfile(employeeId: Id) {
  const { companyId } = useInstitution();
  return useMutation({ mutationFn: (body: object) => employeesApi.saveProfile(body), meta: hrChange(companyId, employeeId) });
}
