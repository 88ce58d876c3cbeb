// The OMR service's exams and readings: the exam list, forms to read with, sheet uploads, the first-sheet check and
// the two start requests. Calls and query keys.
import type { AxiosProgressEvent } from 'axios';
import { buildMultipartBody } from '@/components/app/upload';
import { omrApiClient, type Id } from '@/lib/api';
import { toPagedResult, type PagedResult } from '@/lib/list';
import { defineChanges, domainKey, type CompanyId } from '@/lib/query';
import { isRecord } from '../scoring';
import { datFmtStartBody, opticalStartBody, type ReadingValues, type UploadedSheet } from './reading';

export interface ExamListItem {
  id: Id;
  name: string;
  booklet: string;
  match_count: number;
  is_published: boolean;
  exam_state: string;
  created_at: string;
}

export interface PublishedForm {
  id: Id;
  name: string | null;
  image: string | null;
}

export interface PreviewResult {
  overlay: string;
  answeredCount: number;
  tc: string;
  student: string | null;
  multiMarked: number;
}

export type ExamListParams = {
  page: number;
  limit: number;
  exam_name: string;
  booklet: string;
};

export const examKeys = {
  lists: ['omrExams', 'list'] as const,
  forms: (companyId: CompanyId, run: number) => domainKey('omrForm', 'list', companyId, { run }),
};

export const examChanges = defineChanges({
  // Marked only: the list reads again when it is next shown.
  remove: { stale: [examKeys.lists] },
  start: { stale: [examKeys.lists] },
});

const text = (value: unknown): string | null => (typeof value === 'string' && value.trim() !== '' ? value : null);

/** A published form in either shape: the current one, or the older `omr_form_request`. */
export function toPublishedForm(item: Record<string, unknown>): PublishedForm | null {
  if (typeof item.id !== 'number' && typeof item.id !== 'string') return null;
  const older = isRecord(item.omr_form_request) ? item.omr_form_request : {};
  return {
    id: item.id,
    name: text(item.name) ?? text(item.form_name) ?? text(older.form_name),
    image: text(item.form_image) ?? text(older.form_image),
  };
}

export function toSheets(body: unknown): UploadedSheet[] {
  if (!Array.isArray(body)) return [];
  return body.filter(isRecord).flatMap((item) =>
    typeof item.path === 'string' && item.path !== '' ? [{ ...item, path: item.path, uri: typeof item.uri === 'string' ? item.uri : '' }] : [],
  );
}

function toPreview(body: unknown): PreviewResult {
  const r = isRecord(body) ? body : {};
  const count = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);
  const student = isRecord(r.student) ? text(r.student.name_lastname) : text(r.student);
  return { overlay: text(r.overlay) ?? '', answeredCount: count(r.answeredCount), tc: text(r.tc) ?? '', student, multiMarked: count(r.multiMarked) };
}

export const examsApi = {
  list: async (companyId: CompanyId, params: ExamListParams, signal?: AbortSignal): Promise<PagedResult<ExamListItem>> =>
    toPagedResult<ExamListItem>((await omrApiClient.get<unknown>('/omr/exams/list', { params: { ...params, company_id: companyId }, signal })).data),

  remove: async (companyId: CompanyId, examId: Id): Promise<void> => {
    await omrApiClient.post('/omr/exams/delete', { company_id: companyId, exam_id: examId });
  },

  forms: async (companyId: CompanyId, signal?: AbortSignal): Promise<PublishedForm[]> => {
    const { data } = await omrApiClient.get<unknown>('/omr/form/list', { params: { company_id: companyId }, signal });
    return Array.isArray(data) ? data.filter(isRecord).flatMap((item) => toPublishedForm(item) ?? []) : [];
  },

  /** `onProgress` gets the bytes sent and the total, which is 0 when the transport does not know it. */
  upload: async (companyId: CompanyId, files: readonly Blob[], onProgress?: (loaded: number, total: number) => void): Promise<UploadedSheet[]> => {
    const { data } = await omrApiClient.post<unknown>('/omr/form/upload', buildMultipartBody([['images', files], ['company_id', companyId]]), {
      onUploadProgress: onProgress && (({ loaded, total }: AxiosProgressEvent) => onProgress(loaded, total ?? 0)),
    });
    return toSheets(data);
  },

  preview: async (companyId: CompanyId, formId: Id, sheetPath: string): Promise<PreviewResult> =>
    toPreview((await omrApiClient.post<unknown>('/omr/exam/preview', { company_id: companyId, form_id: formId, optical_form: sheetPath })).data),

  start: async (companyId: CompanyId, values: ReadingValues): Promise<void> => {
    if (values.exam_type === 'optical') await omrApiClient.post('/omr/form/exam/reading', opticalStartBody(companyId, values));
    else await omrApiClient.post('/omr/form/exam/dat-fmt/reading', datFmtStartBody(companyId, values));
  },
};
