import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { startTestService } from '@/auth/institution/test-service';
import { overrideRuntimeConfigForTests, runtimeConfig } from '@/config/env';
import { ApiError } from '@/lib/api';
import { changeEffectsOn } from '@/lib/query/testing';
import { designerApi, designerChanges, designerErrorText, designerKeys } from './api';
import type { FormDesign } from './geometry';

let service: Awaited<ReturnType<typeof startTestService>>;
let answer: unknown = {};

beforeAll(async () => {
  service = await startTestService(() => ({ body: answer }));
  const api = runtimeConfig().apiUrl;
  overrideRuntimeConfigForTests({ API_URL: api, OMR_API_URL: api.replace(/\/v1$/, '/omr/v1') });
});
afterAll(() => service.stop());
afterEach(() => void (service.seen.length = 0));

const seen = () => service.seen.map(({ method, path, query, body }) => ({ method, path, query, body: body && !body.startsWith('--') ? JSON.parse(body) : undefined }));

const design: FormDesign = {
  pageDimensions: [1200, 1700], bubbleDimensions: [24, 24], blocks: [], normalizedImage: 'u', normalizedPath: 'p',
  alignment: 'markers', markerPath: null, pageCropped: false,
};

describe('designer API', () => {
  it('sends a new form without form_id and an empty exam type as null; an edit names the form', async () => {
    answer = { id: 5, status: 'draft' };
    expect(await designerApi.save(1, { formId: null, name: 'F', examType: '', formImage: 'p', design })).toEqual({ id: 5, status: 'draft' });
    await designerApi.save(1, { formId: 5, name: 'F', examType: 'lgs', formImage: 'p', design });
    const [created, edited] = seen();
    expect(created!.body).not.toHaveProperty('form_id');
    expect(created!.body).toMatchObject({ company_id: 1, exam_type: null, form_image: 'p' });
    expect(edited!.body).toMatchObject({ company_id: 1, form_id: 5, exam_type: 'lgs' });
  });

  it('reads the first upload, a region as x, y, w, h, and anything but a list as no forms', async () => {
    answer = [{ path: 'uploads/a.png', uri: 'http://x/uploads/a.png' }, { path: 'b' }];
    expect(await designerApi.upload(1, new Blob(['x'], { type: 'image/png' }))).toEqual({ path: 'uploads/a.png', uri: 'http://x/uploads/a.png' });
    answer = [{}];
    expect(await designerApi.upload(1, new Blob(['x']))).toEqual({ path: undefined, uri: undefined });
    answer = {};
    await designerApi.detectRegion(1, 'p', { x: 1, y: 2, w: 30, h: 40 });
    expect(seen().at(-1)!.body).toEqual({ company_id: 1, form_image: 'p', region: [1, 2, 30, 40] });
    answer = { not: 'a list' };
    expect(await designerApi.list(1)).toEqual([]);
    expect(seen().at(-1)).toMatchObject({ method: 'GET', path: '/omr/v1/omr/designer/form/list', query: { company_id: '1' } });
  });

  it('archiving reads the form list again; saving and publishing leave it stale for the next visit', async () => {
    const keys = { list: designerKeys.list(1), detail: designerKeys.detail(1, 3), otherBranch: designerKeys.list(2) };
    expect(await changeEffectsOn(keys, { meta: designerChanges.meta('archive', 1) })).toEqual({ refetched: ['list'], staleOnly: [] });
    expect(await changeEffectsOn(keys, { meta: designerChanges.meta('save', 1) })).toEqual({ refetched: [], staleOnly: ['list'] });
  });
});

describe('designerErrorText', () => {
  it.each([
    ['the service message', new ApiError({ status: 422, data: { message: 'Bu alanda kabarcık bulunamadı.' } }), 'Bu alanda kabarcık bulunamadı.'],
    ['a blank message', new ApiError({ status: 500, data: { message: '  ' } }), 'Bir sorun oluştu.'],
    ['no body', new ApiError({ status: 502 }), 'Bir sorun oluştu.'],
    ['not an API error', new Error('x'), 'Bir sorun oluştu.'],
  ])('%s', (_, error, text) => expect(designerErrorText(error)).toBe(text));
});
