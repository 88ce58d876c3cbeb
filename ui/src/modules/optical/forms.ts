import { z } from 'zod';
import { DEFAULT_PENALTY, type AnswerKeyRow } from './scoring';

const noBooklet = (row: AnswerKeyRow) => typeof row?.booklet !== 'string' || row.booklet.trim() === '';

/** The answer-key step's part of the wizard's values; checked for either reading type (a DAT/FMT key after its fill). */
export const answerKeyStepSchema = z.object({
  answer_key_and_achievements: z.array(z.custom<AnswerKeyRow>()).superRefine((rows, ctx) => {
    if (rows.length === 0) ctx.addIssue({ code: 'custom', message: 'Lütfen cevap anahtarını doldurun.' });
    else if (rows.some(noBooklet)) ctx.addIssue({ code: 'custom', message: 'Kitapçık türü boş olamaz.' });
  }),
  correct_delete_count: z.string({ error: 'Lütfen bu alanı doldurun.' }).min(1, 'Lütfen bu alanı doldurun.'),
});

export type AnswerKeyStepValues = z.infer<typeof answerKeyStepSchema>;

export const ANSWER_KEY_STEP_DEFAULTS: AnswerKeyStepValues = { answer_key_and_achievements: [], correct_delete_count: DEFAULT_PENALTY };
