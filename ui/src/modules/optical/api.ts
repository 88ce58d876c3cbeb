// The OMR service's answer keys, achievements, reading templates and DAT/FMT reading: calls and query keys.
import { buildMultipartBody } from '@/components/app/upload';
import { omrApiClient, type Id } from '@/lib/api';
import { defineChanges, domainKey, type CompanyId } from '@/lib/query';
import {
  isRecord, keyRows, toAchievements,
  type Achievement, type AnswerKey, type DefinedAnswerKey, type FieldBlocks,
} from './scoring';

export interface ReadingTemplate {
  fieldBlocks: FieldBlocks;
  examType: string | null;
}

export interface DatFmtResult {
  datResult: unknown[];
  fmtResult: unknown;
}

export const opticalKeys = {
  gains: (companyId: CompanyId) => domainKey('omrGains', 'list', companyId),
  definedKeys: (companyId: CompanyId) => domainKey('omrAnswerKeys', 'list', companyId),
  template: (companyId: CompanyId, formId: Id) => domainKey('omrForm', 'template', companyId, { formId }),
  /** Every exam's answer key: what a successful update makes stale. */
  answerKeyEdits: ['omrExams', 'answer-key-edit'] as const,
  answerKeyEdit: (companyId: CompanyId, examId: Id) => domainKey('omrExams', 'answer-key-edit', companyId, { examId }),
};

/** A saved key is the key of every exam of its code: every exam's key reads again. */
export const opticalChanges = defineChanges({
  updateExamKey: { refetch: [opticalKeys.answerKeyEdits] },
});

/** A defined key's rows; anything that is not a key counts as an empty one. */
function toDefinedKeys(body: unknown): DefinedAnswerKey[] {
  if (!Array.isArray(body)) return [];
  return body.filter(isRecord).flatMap((item) => {
    if (typeof item.id !== 'number' && typeof item.id !== 'string') return [];
    const key = isRecord(item.answer_key) ? item.answer_key.answer_key_and_achievements : undefined;
    return [{ id: item.id, name: typeof item.name === 'string' ? item.name : String(item.id), answer_key: keyRows(key) }];
  });
}

export const opticalApi = {
  gains: async (signal?: AbortSignal): Promise<Achievement[]> =>
    toAchievements((await omrApiClient.get<unknown>('/omr/gains/list', { signal })).data),

  definedKeys: async (signal?: AbortSignal): Promise<DefinedAnswerKey[]> =>
    toDefinedKeys((await omrApiClient.get<unknown>('/omr/answer_keys', { signal })).data),

  template: async (companyId: CompanyId, formId: Id, signal?: AbortSignal): Promise<ReadingTemplate> => {
    const { data } = await omrApiClient.get<unknown>('/omr/form/template_json', { params: { form_id: formId, company_id: companyId }, signal });
    const template = isRecord(data) && isRecord(data.template_json) ? data.template_json : {};
    return {
      fieldBlocks: isRecord(template.fieldBlocks) ? (template.fieldBlocks as FieldBlocks) : {},
      examType: isRecord(data) && typeof data.exam_type === 'string' ? data.exam_type : null,
    };
  },

  parseDatFmt: async (companyId: CompanyId, datFile: Blob, fmtFile: Blob): Promise<DatFmtResult> => {
    const body = buildMultipartBody([['dat_file', datFile], ['fmt_file', fmtFile], ['company_id', companyId]]);
    const { data } = await omrApiClient.post<unknown>('/omr/exams/dat-fmt/result', body);
    const record = isRecord(data) ? data : {};
    return { datResult: Array.isArray(record.datResult) ? record.datResult : [], fmtResult: record.fmtResult ?? null };
  },

  examKey: async (companyId: CompanyId, examId: Id, signal?: AbortSignal): Promise<AnswerKey> => {
    const { data } = await omrApiClient.get<unknown>('/omr/exams/answer-key-and-achievement-edit', { params: { exam_id: examId, company_id: companyId }, signal });
    return keyRows(isRecord(data) ? data.answer_key : undefined);
  },

  updateExamKey: async (companyId: CompanyId, examId: Id, answerKey: AnswerKey): Promise<void> => {
    await omrApiClient.post('/omr/exams/answer-key-and-achievement-update', { company_id: companyId, exam_id: examId, answer_key: answerKey });
  },
};
