// Roll call: its requests, query keys and what each change makes stale; no other file builds a roll-call request.
import { post, type Id } from '@/lib/api';
import { toList, toPagedResult, type PagedResult } from '@/lib/list';
import { defineChanges, domainKey, type CompanyId } from '@/lib/query';

export interface RollCallStudent {
  id: Id;
  name_lastname?: string;
  branch?: { name?: string } | null;
  parent_phone?: string;
  user?: { notification_token?: string | null } | null;
  written?: boolean;
  remaining_lessons?: number;
}

export type NotificationType = 'Mobil' | 'SMS';

export interface ExaminationEntry {
  registration_id: Id;
  name_lastname: string;
  parent_phone: string;
  notification_type: NotificationType;
  token?: string;
  examination_date: string;
  send_notification: boolean;
}

export interface PastStudent {
  id: Id;
  identity?: string;
  name_lastname?: string;
  parent_phone?: string;
}

export interface PastRollCall {
  examination_date: string;
  examination_count?: number;
  income_count?: number;
  registration?: PastStudent[];
  income?: PastStudent[];
  [field: string]: unknown;
}

export interface AbsenceRow {
  registration_id: Id;
  registration_info?: { name_lastname?: string } | null;
  classes_info?: { name?: string } | null;
  branch_info?: { name?: string } | null;
  record_count?: number;
  examination_dates?: string[];
}

export interface RollCallBody {
  classes_branch: Id;
  examination_date: string;
}

export interface PastBody {
  page: number;
  limit: number;
  sortBy: string;
  classes_branch: Id | '';
  examination_date: '';
}

export interface AbsencesBody {
  classes_branch: Id | '';
  examination_date: '';
  examination_date_start: string;
  examination_date_end: string;
  min_record_count: number;
}

/** A list's key carries its body and the run counter: a new run reads again, nothing else does. */
export type Keyed<B> = { body: B; run: number };

export const examinationKeys = {
  all: ['examination'] as const,
  list: (companyId: CompanyId, keyed: Keyed<RollCallBody>) => domainKey('examination', 'list', companyId, keyed),
  lateList: (companyId: CompanyId, keyed: Keyed<PastBody>) => domainKey('examination', 'late-list', companyId, keyed),
  absences: (companyId: CompanyId, keyed: Keyed<AbsencesBody>) => domainKey('examination', 'absences', companyId, keyed),
};

const lists = (companyId: CompanyId) => [
  ['examination', 'list', companyId],
  ['examination', 'late-list', companyId],
  ['examination', 'absences', companyId],
];

export const examinationChanges = defineChanges({
  finish: { stale: [examinationKeys.all] },
  update: (companyId) => ({ stale: lists(companyId) }),
  delete: (companyId) => ({ stale: lists(companyId) }),
});

export interface UpdateAnswer {
  added: number;
  removed: number;
}

const count = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

export const examinationApi = {
  list: async (companyId: CompanyId, body: RollCallBody, signal?: AbortSignal) =>
    toList<RollCallStudent>(await post<unknown>('/examination/list', { ...body, company_id: companyId }, { signal })),
  finish: (companyId: CompanyId, body: { participants: boolean; classes_branch: Id; examination_info: ExaminationEntry[] }) =>
    post('/examination/add', { ...body, company_id: companyId }),
  lateList: async (companyId: CompanyId, body: PastBody, signal?: AbortSignal): Promise<PagedResult<PastRollCall>> =>
    toPagedResult<PastRollCall>(await post<unknown>('/examination/late-list', { ...body, company_id: companyId }, { signal })),
  update: async (
    companyId: CompanyId,
    body: { classes_branch: Id; examination_date: string; absent_registration_ids: Id[]; send_notification: boolean },
  ): Promise<UpdateAnswer> => {
    const answer = await post<{ added?: unknown; removed?: unknown } | null>('/examination/update', { ...body, company_id: companyId });
    return { added: count(answer?.added), removed: count(answer?.removed) };
  },
  remove: (companyId: CompanyId, body: { classes_branch: Id; examination_date: string }) =>
    post('/examination/delete', { ...body, company_id: companyId }),
  absences: async (companyId: CompanyId, body: AbsencesBody, signal?: AbortSignal) =>
    toList<AbsenceRow>(await post<unknown>('/examination/absences', { ...body, company_id: companyId }, { signal })),
};
