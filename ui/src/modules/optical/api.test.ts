import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { startTestService } from '@/auth/institution/test-service';
import { overrideRuntimeConfigForTests, runtimeConfig } from '@/config/env';
import { changeEffectsOn } from '@/lib/query/testing';
import { opticalApi, opticalChanges, opticalKeys } from './api';

let service: Awaited<ReturnType<typeof startTestService>>;
let answer: unknown = [];

beforeAll(async () => {
  service = await startTestService(() => ({ body: answer }));
  const api = runtimeConfig().apiUrl;
  overrideRuntimeConfigForTests({ API_URL: api, OMR_API_URL: api.replace(/\/v1$/, '/omr/v1') });
});
afterAll(() => service.stop());
afterEach(() => void (service.seen.length = 0));

const seen = () => service.seen.map(({ method, path, query, body }) => ({ method, path, query, body: body ? JSON.parse(body) : undefined }));

describe('answer-key API', () => {
  it('asks for the catalogue and the defined keys with nothing, and keeps achievement fields as text or null', async () => {
    answer = [{ id: 3, lesson: 'Matematik.8', gain_code: 801, gain_description: 'Üslü ifadeler', code: null }];
    expect(await opticalApi.gains()).toEqual([{ id: 3, lesson: 'Matematik.8', gain_code: '801', gain_description: 'Üslü ifadeler', code: null, name: null }]);
    answer = [{ id: 1, name: 'Deneme', answer_key: { answer_key_and_achievements: [{ booklet: 'A', answer_key_and_achievements: { turkce1: 'B', gains: 0 } }, 'x'] } }, { id: 2, name: 'Boş', answer_key: 'x' }];
    expect(await opticalApi.definedKeys()).toEqual([
      { id: 1, name: 'Deneme', answer_key: [{ booklet: 'A', answer_key_and_achievements: { turkce1: 'B', gains: 0 } }] },
      { id: 2, name: 'Boş', answer_key: [] },
    ]);
    expect(seen()).toEqual([
      { method: 'GET', path: '/omr/v1/omr/gains/list', query: {}, body: undefined },
      { method: 'GET', path: '/omr/v1/omr/answer_keys', query: {}, body: undefined },
    ]);
  });

  it('sends the form, the exam and the company under the names the service reads', async () => {
    answer = { exam_type: 'lgs', template_json: { fieldBlocks: { turkce_block1: { type: 'question_area' } } } };
    expect(await opticalApi.template(4, 9)).toEqual({ examType: 'lgs', fieldBlocks: { turkce_block1: { type: 'question_area' } } });
    answer = { answer_key: [{ booklet: 'B', answer_key_and_achievements: { fen1: 'C', gains: 5 } }] };
    expect(await opticalApi.examKey(4, 12)).toEqual([{ booklet: 'B', answer_key_and_achievements: { fen1: 'C', gains: 5 } }]);
    const key = [{ booklet: 'A', answer_key_and_achievements: { fen1: 'C', gains: 0 } }];
    await opticalApi.updateExamKey(4, 12, key);
    expect(seen()).toEqual([
      { method: 'GET', path: '/omr/v1/omr/form/template_json', query: { form_id: '9', company_id: '4' }, body: undefined },
      { method: 'GET', path: '/omr/v1/omr/exams/answer-key-and-achievement-edit', query: { exam_id: '12', company_id: '4' }, body: undefined },
      { method: 'POST', path: '/omr/v1/omr/exams/answer-key-and-achievement-update', query: {}, body: { company_id: 4, exam_id: 12, answer_key: key } },
    ]);
  });
});

describe('change effects', () => {
  it('a saved key reads every exam key again and nothing else', async () => {
    const keys = {
      thisExam: opticalKeys.answerKeyEdit(4, 12),
      sameCode: opticalKeys.answerKeyEdit(4, 13),
      examList: ['omrExams', 'list', 4, { page: 1 }],
      gains: opticalKeys.gains(4),
      template: opticalKeys.template(4, 9),
    };
    expect(await changeEffectsOn(keys, { meta: opticalChanges.meta('updateExamKey', 4) })).toEqual({ refetched: ['sameCode', 'thisExam'], staleOnly: [] });
  });
});
