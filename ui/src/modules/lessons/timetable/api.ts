// The timetable's requests and query keys; no other file builds a timetable request.
import { queryOptions, type QueryClient } from '@tanstack/react-query';
import { isAxiosError, type AxiosInstance } from 'axios';
import { apiClient, isApiError, type Id } from '@/lib/api';
import { defineChanges } from '@/lib/query';
import { toSavePayload } from './storage';
import { readTimetableView } from './views';
import type { TimetableModel } from './types';

export const timetableKeys = {
  /** Prefix of the document lists: they name classes and branches. */
  lists: ['timetable', 'list'] as const,
  schedule: (companyId: number | string) => ['timetable', 'schedule', companyId] as const,
  history: (companyId: number | string) => ['timetable', 'history', companyId] as const,
  /** Prefix of every read-only view entry (marked stale after a save or restore). */
  views: ['timetable', 'view'] as const,
  view: (companyId: number | string) => ['timetable', 'view', companyId] as const,
  people: (companyId: number | string) => ['timetable', 'people', companyId] as const,
};

export const TIMETABLE_LOAD_ERROR = 'Ders programları alınırken bir hata oluştu';
export const TIMETABLE_SAVE_ERROR = 'Ders programları kaydedilirken bir hata oluştu';
/** How long the read-only view stays fresh. */
export const TIMETABLE_VIEW_STALE_MS = 60_000;

export interface SaveOptions {
  readonly baseRevision?: string | null;
  readonly notify?: boolean;
}

export interface SaveAnswer {
  readonly revision: string | null;
  /** Accounts notified; null when the service does not support notifications. */
  readonly notified: number | null;
}

export interface HistoryEntry {
  readonly id: string | number;
  readonly saved_at: string | null;
  readonly saved_by_name: string | null;
}

export interface TimetablePeople {
  readonly teachers: readonly { id: number; name: string; surname: string }[];
  readonly me: number | null;
}

/** A row of the older list: one uploaded document per class branch. */
export interface TimetableDocumentRow {
  readonly id: Id;
  readonly classes_id: Id | null;
  readonly classes: { id: Id; name: string } | null;
  readonly classes_branch_id: Id | null;
  readonly classes_branch: { id: Id; name: string } | null;
  readonly document: string | null;
  readonly created_at?: string;
  readonly updated_at?: string;
}

export const timetableChanges = defineChanges({
  documents: { refetch: [timetableKeys.lists] },
});

type Transport = Pick<AxiosInstance, 'get' | 'post'>;

function readSaveAnswer(data: unknown): SaveAnswer {
  const d = (typeof data === 'object' && data !== null ? data : {}) as { revision?: unknown; notified?: unknown };
  const revision = typeof d.revision === 'string' && d.revision ? d.revision : null;
  const notified = typeof d.notified === 'number' && Number.isInteger(d.notified) && d.notified >= 0 ? d.notified : null;
  return { revision, notified };
}

/** The calls, over the main API client (another transport only for tests against a local service). */
export function createTimetableApi(client: Transport = apiClient) {
  return {
    /** The stored document with its revision; anything that is not an object means none yet. */
    async load(companyId: number): Promise<unknown> {
      return (await client.get('/timetable/list-new', { params: { company_id: companyId } })).data;
    },
    /** Rejects with an ApiError of status 409 when `baseRevision` is no longer the latest. */
    async save(companyId: number, model: TimetableModel, options: SaveOptions = {}): Promise<SaveAnswer> {
      const body: Record<string, unknown> = { company_id: companyId, ...toSavePayload(model) };
      if (options.baseRevision) body.base_revision = options.baseRevision;
      if (options.notify) body.notify_changes = true;
      return readSaveAnswer((await client.post('/timetable/create-new', body)).data);
    },
    /** The saved versions, newest first; null when the service keeps no history (404). */
    async history(companyId: number): Promise<HistoryEntry[] | null> {
      try {
        const data = (await client.get('/timetable/history', { params: { company_id: companyId } })).data;
        return Array.isArray(data) ? data : [];
      } catch (error) {
        const status = isApiError(error) ? error.status : isAxiosError(error) ? error.response?.status : undefined;
        if (status === 404) return null;
        throw error;
      }
    },
    async restore(companyId: number, id: string | number): Promise<unknown> {
      return (await client.post('/timetable/history/restore', { company_id: companyId, id })).data;
    },
    /** The uploaded documents, paged by the service. */
    async documents(companyId: Id, params: { page: number; limit: number }, signal?: AbortSignal): Promise<unknown> {
      return (await client.get('/timetable/list', { params: { ...params, company_id: companyId }, signal })).data;
    },
    /** Multipart: `document` is the new file, the current address, or empty to remove it. */
    async updateDocument(body: FormData): Promise<void> {
      await client.post('/timetable/update', body);
    },
    async deleteDocument(companyId: Id, id: Id): Promise<void> {
      await client.post('/timetable/delete', { id, company_id: companyId });
    },
    async people(companyId: number): Promise<TimetablePeople> {
      const data = (await client.get('/timetable/people', { params: { company_id: companyId } })).data as Partial<TimetablePeople> | null;
      return { teachers: Array.isArray(data?.teachers) ? data.teachers : [], me: typeof data?.me === 'number' ? data.me : null };
    },
  };
}

export const timetableApi = createTimetableApi();
export type TimetableApi = ReturnType<typeof createTimetableApi>;

/** Query options of the timetable reads; the builder and the other screens use these keys only. */
export function timetableQueries(api: TimetableApi = timetableApi) {
  return {
    schedule: (companyId: number) => queryOptions({ queryKey: timetableKeys.schedule(companyId), queryFn: () => api.load(companyId) }),
    history: (companyId: number) => queryOptions({ queryKey: timetableKeys.history(companyId), queryFn: () => api.history(companyId) }),
    view: (companyId: number) =>
      queryOptions({ queryKey: timetableKeys.view(companyId), queryFn: () => api.load(companyId), staleTime: TIMETABLE_VIEW_STALE_MS, select: readTimetableView }),
    people: (companyId: number) => queryOptions({ queryKey: timetableKeys.people(companyId), queryFn: () => api.people(companyId) }),
  };
}

/** After a save or a restore: every read-only view is stale (read again when next used), the history reads again. */
export async function afterTimetableWrite(queryClient: QueryClient, companyId: number): Promise<void> {
  await Promise.all([
    queryClient.invalidateQueries({ queryKey: timetableKeys.views, refetchType: 'none' }),
    queryClient.invalidateQueries({ queryKey: timetableKeys.history(companyId) }),
  ]);
}
