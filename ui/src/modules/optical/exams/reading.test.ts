import { describe, expect, it } from 'vitest';
import { schemaIssues, stepPosition, type WizardStepRule } from '@/components/app/step-wizard';
import { answerKeyStepSchema, datFmtStartBody, infoStepSchema, isStepHidden, opticalStartBody, READING_DEFAULTS, scanStepSchema, typeStepSchema, type ReadingStepId, type ReadingValues } from './reading';

const STEPS: WizardStepRule<ReadingValues>[] = (['type', 'info', 'scan', 'answer-key', 'finish'] as ReadingStepId[]).map((id) => ({
  id, title: id, hidden: (v: ReadingValues) => isStepHidden(id, v),
}));
const values = (patch: Partial<ReadingValues>): ReadingValues => ({ ...READING_DEFAULTS, ...patch });
const dat = new File(['x'], 'a.dat');
const key = [{ booklet: 'A', answer_key_and_achievements: { turkce1: 'A', gains: 0 } }];

describe('reading wizard steps', () => {
  it.each([
    ['dat-fmt', ['type', 'info', 'answer-key', 'finish'], 'Adım 3 / 4'],
    ['optical', ['type', 'info', 'scan', 'answer-key', 'finish'], 'Adım 4 / 5'],
  ] as const)('%s shows its steps and counts them', (type, ids, counter) => {
    const position = stepPosition(STEPS, values({ exam_type: type }), 'answer-key');
    expect(position.visible.map((s) => s.id)).toEqual(ids);
    expect(position.counter).toBe(counter);
  });

  it('moves from info straight to the key for dat-fmt, and keeps the current step when the type changes', () => {
    expect(stepPosition(STEPS, values({ exam_type: 'dat-fmt' }), 'info').next).toBe('answer-key');
    expect(stepPosition(STEPS, values({ exam_type: 'optical' }), 'info').next).toBe('scan');
    expect(stepPosition(STEPS, values({ exam_type: 'optical' }), 'type').isLast).toBe(false);
    expect(stepPosition(STEPS, values({}), 'finish').isLast).toBe(true);
  });

  it.each([
    ['type without a type', typeStepSchema, values({ exam_type: undefined as never }), [['exam_type', 'Lütfen sınav okuma tipini belirtin']]],
    ['info: blank name, dat-fmt without files', infoStepSchema, values({ name: '  ' }), [
      ['name', 'Lütfen sınav adını belirtin'], ['dat_file', 'Lütfen dat dosyası seçin'], ['fmt_file', 'Lütfen fmt dosyası seçin']]],
    ['info: dat-fmt with one file', infoStepSchema, values({ name: 'Deneme', dat_file: dat }), [['fmt_file', 'Lütfen fmt dosyası seçin']]],
    ['info: optical without a form (files not asked)', infoStepSchema, values({ exam_type: 'optical', name: 'Deneme' }), [['form_id', 'Lütfen sınav formunu seçin']]],
    ['info: optical with a form', infoStepSchema, values({ exam_type: 'optical', name: 'Deneme', form_id: 0 }), []],
    ['scan without sheets', scanStepSchema, values({ exam_type: 'optical' }), [['opticalForms', 'Lütfen en az 1 optik yükleyin.']]],
    ['scan with a sheet', scanStepSchema, values({ opticalForms: [{ path: 'uploads/a.png', uri: '' }] }), []],
    ['answer key empty', answerKeyStepSchema, values({}), [['answer_key_and_achievements', 'Lütfen cevap anahtarını doldurun.']]],
    ['answer key filled', answerKeyStepSchema, values({ answer_key_and_achievements: key }), []],
  ] as const)('%s', (_, schema, v, issues) => {
    expect(schemaIssues(schema, v).map((i) => [i.path, i.message])).toEqual(issues);
  });
});

describe('start bodies', () => {
  const filled = values({
    exam_type: 'optical', name: ' Kasım Denemesi ', form_id: 7, opticalForms: [{ path: 'uploads/a.png', uri: 'http://x/a.png' }],
    answer_key_and_achievements: key, correct_delete_count: '3',
  });

  it('sends an optical reading as JSON without files', () => {
    expect(opticalStartBody(1, filled)).toEqual({
      exam_type: 'optical', name: 'Kasım Denemesi', form_id: 7, dat_file: null, fmt_file: null,
      opticalForms: [{ path: 'uploads/a.png', uri: 'http://x/a.png' }], answer_key_and_achievements: key, correct_delete_count: '3', company_id: 1,
    });
  });

  it('sends a DAT/FMT reading as parts, the key as JSON text', async () => {
    const fmt = new File(['y'], 'a.fmt');
    const body = datFmtStartBody(1, { ...filled, exam_type: 'dat-fmt', dat_file: dat, fmt_file: fmt });
    expect([...body.keys()]).toEqual(['dat_file', 'fmt_file', 'answer_key_and_achievements', 'correct_delete_count', 'exam_type', 'name', 'company_id']);
    expect(await (body.get('dat_file') as File).text()).toBe('x');
    expect(JSON.parse(body.get('answer_key_and_achievements') as string)).toEqual(key);
    expect([body.get('exam_type'), body.get('name'), body.get('company_id'), body.get('correct_delete_count')]).toEqual(['dat-fmt', 'Kasım Denemesi', '1', '3']);
  });
});
