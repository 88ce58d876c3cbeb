// The reading wizard's values, each step's checks and the two start requests' bodies.
import { z } from 'zod';
import { buildMultipartBody } from '@/components/app/upload';
import type { Id } from '@/lib/api';
import type { CompanyId } from '@/lib/query';
import { ANSWER_KEY_STEP_DEFAULTS, answerKeyStepSchema } from '../forms';
import type { AnswerKey } from '../scoring';
import type { ReadingType } from '../answer-key-step';

/** A sheet as the OMR upload answers it. */
export interface UploadedSheet {
  path: string;
  uri: string;
  [field: string]: unknown;
}

export interface ReadingValues {
  exam_type: ReadingType;
  name: string;
  form_id: Id | '';
  dat_file: File | null;
  fmt_file: File | null;
  opticalForms: UploadedSheet[];
  answer_key_and_achievements: AnswerKey;
  correct_delete_count: string;
}

export const READING_DEFAULTS: ReadingValues = {
  exam_type: 'dat-fmt',
  name: '',
  form_id: '',
  dat_file: null,
  fmt_file: null,
  opticalForms: [],
  ...ANSWER_KEY_STEP_DEFAULTS,
};

export type ReadingStepId = 'type' | 'info' | 'scan' | 'answer-key' | 'finish';

export const typeStepSchema = z.object({
  exam_type: z.enum(['dat-fmt', 'optical'], { error: 'Lütfen sınav okuma tipini belirtin' }),
});

const chosen = (value: unknown) => value !== null && value !== undefined && value !== '';

export const infoStepSchema = z
  .object({ exam_type: z.string(), name: z.string(), form_id: z.unknown(), dat_file: z.unknown(), fmt_file: z.unknown() })
  .superRefine((v, ctx) => {
    if (v.name.trim() === '') ctx.addIssue({ code: 'custom', path: ['name'], message: 'Lütfen sınav adını belirtin' });
    if (v.exam_type === 'optical') {
      if (!chosen(v.form_id)) ctx.addIssue({ code: 'custom', path: ['form_id'], message: 'Lütfen sınav formunu seçin' });
      return;
    }
    if (!chosen(v.dat_file)) ctx.addIssue({ code: 'custom', path: ['dat_file'], message: 'Lütfen dat dosyası seçin' });
    if (!chosen(v.fmt_file)) ctx.addIssue({ code: 'custom', path: ['fmt_file'], message: 'Lütfen fmt dosyası seçin' });
  });

export const scanStepSchema = z.object({
  opticalForms: z.array(z.unknown()).min(1, 'Lütfen en az 1 optik yükleyin.'),
});

export { answerKeyStepSchema };

/** The scan step is for scanned sheets only. */
export const isStepHidden = (id: ReadingStepId, values: Pick<ReadingValues, 'exam_type'>): boolean =>
  id === 'scan' && values.exam_type !== 'optical';

export function opticalStartBody(companyId: CompanyId, v: ReadingValues) {
  return {
    exam_type: 'optical' as const,
    name: v.name.trim(),
    form_id: v.form_id,
    dat_file: null,
    fmt_file: null,
    opticalForms: v.opticalForms,
    answer_key_and_achievements: v.answer_key_and_achievements,
    correct_delete_count: v.correct_delete_count,
    company_id: companyId,
  };
}

export function datFmtStartBody(companyId: CompanyId, v: ReadingValues): FormData {
  return buildMultipartBody([
    ['dat_file', v.dat_file],
    ['fmt_file', v.fmt_file],
    ['answer_key_and_achievements', JSON.stringify(v.answer_key_and_achievements)],
    ['correct_delete_count', v.correct_delete_count],
    ['exam_type', 'dat-fmt'],
    ['name', v.name.trim()],
    ['company_id', companyId],
  ]);
}
