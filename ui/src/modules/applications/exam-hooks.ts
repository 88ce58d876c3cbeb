import { keepPreviousData, useMutation, useQuery } from '@tanstack/react-query';
import { useInstitution } from '@/auth/institution';
import { toPagedResult, useListParams, useListQuery } from '@/lib/list';
import {
  examApi, examChanges, examKeys, type ClassFilters, type ExamApplication, type ExamRecord, type ExamSitting, type NameFilters,
  type OtherApplication, type SittingFilters,
} from './exam-api';
import { examRecordBody, examRecordUpdateBody, sittingBody, sittingUpdateBody, type ExamRecordValues, type SittingValues } from './exam-forms';

const NAME_DEFAULTS: NameFilters = { page: 1, limit: 10, name: '' };
const CLASS_DEFAULTS: ClassFilters = { ...NAME_DEFAULTS, classes_id: '' };
const SITTING_DEFAULTS: SittingFilters = { ...NAME_DEFAULTS, sortBy: 'desc', exam_at: '' };
const DEBOUNCED = ['name'] as const;

/** The exam registrations, keyed `["exam", "records", companyId, params]`. */
export function useExamRecordList() {
  const { companyId } = useInstitution();
  const list = useListParams({ defaults: NAME_DEFAULTS, debounceKeys: DEBOUNCED });
  const params = list.applied;
  const query = useQuery({
    queryKey: examKeys.records(companyId, params ?? null),
    queryFn: async ({ signal }) => toPagedResult<ExamRecord>(await examApi.records(companyId, params!, signal)),
    enabled: params !== undefined,
    placeholderData: keepPreviousData,
  });
  return { list, query };
}

export function useExamApplicationList() {
  const { companyId } = useInstitution();
  const list = useListParams({ defaults: CLASS_DEFAULTS, debounceKeys: DEBOUNCED });
  const query = useListQuery<ExamApplication, ClassFilters>({
    domain: 'exam', companyId, params: list.applied, fetch: (params, signal) => examApi.applications(companyId, params, signal),
  });
  return { list, query };
}

export function useSittingList() {
  const { companyId } = useInstitution();
  const list = useListParams({ defaults: SITTING_DEFAULTS, debounceKeys: DEBOUNCED });
  const query = useListQuery<ExamSitting, SittingFilters>({
    domain: 'examsessions', companyId, params: list.applied, fetch: (params, signal) => examApi.sittings(companyId, params, signal),
  });
  return { list, query };
}

export function useOtherApplicationList() {
  const { companyId } = useInstitution();
  const list = useListParams({ defaults: CLASS_DEFAULTS, debounceKeys: DEBOUNCED });
  const query = useListQuery<OtherApplication, ClassFilters>({
    domain: 'other', companyId, params: list.applied, fetch: (params, signal) => examApi.others(companyId, params, signal),
  });
  return { list, query };
}

export function useExamRecordChanges() {
  const { companyId } = useInstitution();
  const meta = examChanges.meta('record', companyId);
  return {
    create: useMutation({ mutationFn: (values: ExamRecordValues) => examApi.createRecord(companyId, examRecordBody(values)), meta }),
    update: useMutation({
      mutationFn: ({ original, fields }: { original: ExamRecord; fields: ExamRecordValues }) =>
        examApi.updateRecord(companyId, examRecordUpdateBody(original, fields)),
      meta,
    }),
    remove: useMutation({ mutationFn: (record: ExamRecord) => examApi.removeRecord(companyId, record.id), meta }),
  };
}

export function useSittingChanges() {
  const { companyId } = useInstitution();
  const meta = examChanges.meta('sitting', companyId);
  return {
    create: useMutation({ mutationFn: (values: SittingValues) => examApi.createSitting(companyId, sittingBody(values)), meta }),
    update: useMutation({
      mutationFn: ({ original, fields }: { original: ExamSitting; fields: SittingValues }) =>
        examApi.updateSitting(companyId, sittingUpdateBody(original, fields)),
      meta,
    }),
    remove: useMutation({ mutationFn: (sitting: ExamSitting) => examApi.removeSitting(companyId, sitting.id), meta }),
  };
}

export function useApplicationRemovals() {
  const { companyId } = useInstitution();
  return {
    application: useMutation({
      mutationFn: (row: ExamApplication) => examApi.removeApplication(companyId, row.id),
      meta: examChanges.meta('application', companyId),
    }),
    other: useMutation({ mutationFn: (row: OtherApplication) => examApi.removeOther(companyId, row.id), meta: examChanges.meta('other', companyId) }),
  };
}
