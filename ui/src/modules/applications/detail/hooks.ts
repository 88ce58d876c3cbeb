import { keepPreviousData, useMutation, useQuery } from '@tanstack/react-query';
import { useCallback, useState } from 'react';
import { useInstitution } from '@/auth/institution';
import type { Id } from '@/lib/api';
import { LOOKUPS, useLookup } from '@/lib/lookups';
import { registrationsApi } from '../api';
import {
  detailApi, detailChanges, detailKeys, type BranchChange, type BranchListKind, type DocumentFilter, type PackagePaging,
} from './api';
import { participationDays, sameFilter } from './rules';

/** The lookups the dialogs of the page need, read as the page opens. */
export function useWarmDetailLookups() {
  const { companyId } = useInstitution();
  useLookup(LOOKUPS.classes, companyId);
  useLookup(LOOKUPS.classesBranch, companyId);
  useLookup(LOOKUPS.periods, companyId);
  useLookup(LOOKUPS.paymentMethods, companyId);
  useLookup(LOOKUPS.paymentInstallments, companyId);
}

export function useDebtSummary(studentId: Id | undefined) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: detailKeys.debt(companyId, studentId ?? ''),
    queryFn: () => detailApi.debtSummary(companyId, studentId!),
    enabled: studentId != null && studentId !== '',
    // Without the debt-inquiry key the boxes show zeros rather than an error on every visit.
    meta: { silent: true },
  });
}

/** The switch shows the new state at once; the call runs silently (no toast, no refetch). */
export function useNotificationSwitch(studentId: Id, initial: boolean) {
  const { companyId } = useInstitution();
  const [allowed, setAllowed] = useState(initial);
  const [busy, setBusy] = useState(false);
  const change = async (next: boolean) => {
    setAllowed(next);
    setBusy(true);
    try {
      await registrationsApi.setNotificationPermission(companyId, studentId, next);
    } catch {
      // The switch keeps what the user chose; the next load of the record shows the stored state.
    } finally {
      setBusy(false);
    }
  };
  return { allowed, busy, change };
}

export function usePayments(studentId: Id) {
  const { companyId } = useInstitution();
  return useQuery({ queryKey: detailKeys.payments(companyId, studentId), queryFn: ({ signal }) => detailApi.payments(companyId, studentId, signal) });
}

export function useNotes(studentId: Id) {
  const { companyId } = useInstitution();
  const query = useQuery({ queryKey: detailKeys.notes(companyId, studentId), queryFn: ({ signal }) => detailApi.notes(companyId, studentId, signal) });
  const meta = detailChanges.meta('notes', companyId);
  const create = useMutation({ mutationFn: (note: string) => detailApi.createNote(companyId, { note, student_id: studentId }), meta });
  const update = useMutation({ mutationFn: (body: object) => detailApi.updateNote(companyId, body), meta });
  const remove = useMutation({ mutationFn: (body: object) => detailApi.deleteNote(companyId, body), meta });
  return { query, create, update, remove };
}

export function useParticipationDays(studentId: Id) {
  const { companyId } = useInstitution();
  const query = useQuery({
    queryKey: detailKeys.days(companyId, studentId),
    queryFn: async ({ signal }) => participationDays(await detailApi.days(companyId, studentId, signal)),
  });
  const save = useMutation({ mutationFn: (days: number[]) => detailApi.saveDays(companyId, studentId, days), meta: detailChanges.meta('days', companyId) });
  return { query, save };
}

/** Paging is sent only once the user has paged or changed the size. */
export function usePackages(studentId: Id) {
  const { companyId } = useInstitution();
  const [paging, setPaging] = useState<PackagePaging | undefined>(undefined);
  const current = paging ?? { page: 1, limit: 10 };
  const query = useQuery({
    queryKey: detailKeys.packages(companyId, studentId, paging),
    queryFn: ({ signal }) => detailApi.packages(companyId, studentId, paging, signal),
    placeholderData: keepPreviousData,
  });
  const list = {
    ...current,
    setPage: (page: number) => setPaging({ ...current, page }),
    setLimit: (limit: number) => setPaging({ page: 1, limit }),
  };
  const meta = detailChanges.meta('packages', companyId);
  const create = useMutation({ mutationFn: (body: object) => detailApi.createPackage(companyId, body), meta });
  const update = useMutation({ mutationFn: (body: object) => detailApi.updatePackage(companyId, body), meta });
  const remove = useMutation({ mutationFn: (body: { id: Id; student_id: Id }) => detailApi.deletePackage(companyId, body), meta });
  return { query, list, create, update, remove };
}

/** The documents tab's filter; setting one equal to the current reads the folder again instead. */
export function useDocuments(studentId: Id) {
  const { companyId } = useInstitution();
  const [filter, setFilterState] = useState<DocumentFilter>({ student_id: String(studentId) });
  const query = useQuery({
    queryKey: detailKeys.fileList(companyId, filter),
    queryFn: ({ signal }) => detailApi.files(companyId, filter, signal),
    placeholderData: keepPreviousData,
  });
  const { refetch } = query;
  const setFilter = useCallback(
    (next: DocumentFilter | ((current: DocumentFilter) => DocumentFilter)) =>
      setFilterState((current) => {
        const chosen = typeof next === 'function' ? next(current) : next;
        if (!sameFilter(current, chosen)) return chosen;
        void refetch();
        return current;
      }),
    [refetch],
  );
  const meta = detailChanges.meta('files', companyId);
  const directory = filter.directory ?? '';
  const createFolder = useMutation({
    mutationFn: (name: string) => detailApi.createFolder(companyId, { folder_name: name, student_id: studentId, directory }),
    meta,
  });
  const upload = useMutation({
    mutationFn: ({ files, onProgress }: { files: File[]; onProgress: (percent: number) => void }) =>
      detailApi.uploadFiles(companyId, studentId, directory, files, onProgress),
    meta,
  });
  const remove = useMutation({
    mutationFn: (name: string) => detailApi.deleteEntry(companyId, { folder_name: name, student_id: studentId, directory }),
    meta,
  });
  return { filter, setFilter, query, createFolder, upload, remove };
}

export function useBranchChoices(enabled: boolean) {
  const { companyId } = useInstitution();
  return useQuery({ queryKey: detailKeys.branches(companyId), queryFn: ({ signal }) => detailApi.branchChoices(companyId, signal), enabled });
}

export function useBranchList(kind: BranchListKind, branchId: Id | null) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: detailKeys.branchLists[kind](companyId, branchId ?? ''),
    queryFn: ({ signal }) => detailApi.branchList(kind, branchId!, signal),
    enabled: branchId != null && branchId !== '',
  });
}

export function useChangeBranch() {
  const { companyId } = useInstitution();
  return useMutation({ mutationFn: (body: BranchChange) => detailApi.changeBranch(companyId, body), meta: detailChanges.meta('branchChange', companyId) });
}

export function useExamAnalysis(studentId: Id, enabled: boolean) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: detailKeys.analysis(companyId, studentId),
    queryFn: ({ signal }) => detailApi.examAnalysis(companyId, studentId, signal),
    enabled,
  });
}
