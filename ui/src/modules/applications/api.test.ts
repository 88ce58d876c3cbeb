import { changeEffectsOn } from '@/lib/query/testing';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { startTestService } from '@/auth/institution/test-service';
import { registrationChanges, registrationKeys, registrationsApi, type RegistrationChange } from './api';

let service: Awaited<ReturnType<typeof startTestService>>;
const seen = () => service.seen.map(({ method, path, query, body }) => ({ method, path, query, body: body ? JSON.parse(body) : undefined }));

beforeAll(async () => {
  service = await startTestService(({ path }) => ({
    body: path.endsWith('/new/create') ? [{ id: 9, identity: '1', name_lastname: 'Yeni' }] : path.endsWith('generate-email') ? 'ali.veli@okul.test' : {},
  }));
});
afterAll(() => service.stop());
afterEach(() => void (service.seen.length = 0));

describe('registration API', () => {
  it.each([
    ['delete', () => registrationsApi.remove(4, 7), '/v1/registration/delete', { id: 7, registration_application_id: 4 }],
    ['pre-registration', () => registrationsApi.createPre(4, { name_lastname: 'A' }), '/v1/registration/pre/create', { registration_application_id: 4, name_lastname: 'A' }],
    ['convert or edit', () => registrationsApi.saveCertain(4, { id: 7, registration_application_id: 99 }), '/v1/registration/certain/create', { id: 7, registration_application_id: 4 }],
    ['e-mail suggestion', () => registrationsApi.suggestEmail(4, 'Ali Veli'), '/v1/registration/user/generate-email', { name_lastname: 'Ali Veli', registration_application_id: 4 }],
    ['agreement save: the company in registration_agreement_id', () => registrationsApi.saveAgreement(4, '<p>x</p>'), '/v1/registration/agreement/create-update', { agreement: '<p>x</p>', registration_agreement_id: 4 }],
    ['notification permission', () => registrationsApi.setNotificationPermission(4, 7, false), '/v1/registration/notification-permission/update', { student_id: 7, notification_permission: false, company_id: 4 }],
    ['stamp delete', () => registrationsApi.removeStamp(4), '/v1/company/stamp/delete', { company_id: 4 }],
  ])('%s', async (_name, call, path, body) => {
    await call();
    expect(seen()).toEqual([{ method: 'POST', path, query: {}, body }]);
  });

  it('create answers the first record of the list; the suggestion its text', async () => {
    expect(await registrationsApi.createCertain(4, { name_lastname: 'Yeni' })).toEqual({ id: 9, identity: '1', name_lastname: 'Yeni' });
    expect(seen()[0]).toMatchObject({ path: '/v1/registration/certain/new/create', body: { name_lastname: 'Yeni', registration_application_id: 4 } });
    expect(await registrationsApi.suggestEmail(4, 'Ali')).toBe('ali.veli@okul.test');
  });

  it.each([
    ['certain', '/v1/registration/certain/list'],
    ['pre', '/v1/registration/pre/list'],
    ['deleted', '/v1/registration/deleted/list'],
  ] as const)('the %s list: filters trimmed, the company as id', async (tab, path) => {
    await registrationsApi.list(4, tab, { page: 1, limit: 10, name: '  Ali ', classes: 2 });
    expect(seen()).toEqual([{ method: 'GET', path, query: { page: '1', limit: '10', name: 'Ali', classes: '2', id: '4' }, body: undefined }]);
  });
});

describe('change effects', () => {
  const KEYS = {
    list: registrationKeys.list(4, { tab: 'certain' }),
    otherList: registrationKeys.list(5, { tab: 'pre' }),
    detail: registrationKeys.detail(4, 7),
    agreement: registrationKeys.agreement(4),
  } as const;
  const after = (change: RegistrationChange) => changeEffectsOn(KEYS, { meta: registrationChanges.meta(change, 4) });

  it.each([
    ['delete', ['agreement', 'detail', 'list', 'otherList'], []],
    ['preCreate', ['agreement', 'detail', 'list', 'otherList'], []],
    ['create', ['list'], ['agreement', 'detail', 'otherList']],
    ['convert', ['list'], ['agreement', 'detail', 'otherList']],
    ['update', ['detail'], ['agreement', 'list', 'otherList']],
    ['renew', ['detail'], ['agreement', 'list', 'otherList']],
    ['agreement', [], ['agreement']],
  ] as const)('%s', async (change, refetched, staleOnly) => {
    expect(await after(change)).toEqual({ refetched, staleOnly });
  });
});
