import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { startTestService } from '@/auth/institution/test-service';
import { changeEffectsOn } from '@/lib/query/testing';
import { roleKeys, userChanges, userKeys, usersApi, type UserRow } from './api';

let service: Awaited<ReturnType<typeof startTestService>>;
const seen = () => service.seen.map(({ method, path, query, body }) => ({ method, path, query, body: body ? JSON.parse(body) : undefined }));

beforeAll(async () => {
  service = await startTestService(() => ({ body: [] }));
});
afterAll(() => service.stop());
afterEach(() => void (service.seen.length = 0));

const row: UserRow = { id: 9, name: 'Ayşe', surname: 'Yılmaz', email: 'a@okul.test', authorization: { id: 3, group_name: 'Sekreter' }, phone: '5321112233', changepassword: 'x' };
const fields = { name: 'Ayşe', surname: 'Kaya', email: 'a@okul.test', authorization: '4', password: '' };

describe('users API', () => {
  it.each([
    ['create', () => usersApi.create(2, { ...fields, password: 'P.ass1word', changepassword: 'P.ass1word' }), '/v1/company/users/create', { ...fields, password: 'P.ass1word', changepassword: 'P.ass1word', company_id: 2 }],
    ['update without a confirmation: the row with the five fields, none of its own', () => usersApi.update(2, row, fields), '/v1/company/users/update', { id: 9, phone: '5321112233', authorization: '4', name: 'Ayşe', surname: 'Kaya', email: 'a@okul.test', password: '', company_id: 2 }],
    ['update with a cleared confirmation', () => usersApi.update(2, row, { ...fields, changepassword: '' }), '/v1/company/users/update', { id: 9, phone: '5321112233', ...fields, changepassword: '', company_id: 2 }],
    ['user delete', () => usersApi.remove(2, 9), '/v1/company/users/delete', { id: 9, company_id: 2 }],
    ['role create', () => usersApi.createRole(2, { group_name: 'Sekreter', user_permissions_management_ids: [1, 2] }), '/v1/roles/create', { group_name: 'Sekreter', user_permissions_management_ids: [1, 2], company_id: 2 }],
    ['role update', () => usersApi.updateRole(2, 3, { group_name: 'Sekreter', user_permissions_management_ids: [1] }), '/v1/roles/update', { id: 3, group_name: 'Sekreter', user_permissions_management_ids: [1], company_id: 2 }],
    ['role delete', () => usersApi.removeRole(2, 3), '/v1/roles/delete', { id: 3, company_id: 2 }],
  ])('%s', async (_name, call, path, body) => {
    await call();
    expect(seen()).toEqual([{ method: 'POST', path, query: {}, body }]);
  });

  it.each([
    ['user list: the company as id, null filters left out', () => usersApi.list(2, { page: 1, limit: 10, sortBy: '', authorization_id: null, email: null }), '/v1/company/users/list', { id: '2', page: '1', limit: '10', sortBy: '' }],
    ['user list with both filters', () => usersApi.list(2, { page: 2, limit: 10, sortBy: 'desc', authorization_id: 3, email: 'ay' }), '/v1/company/users/list', { id: '2', page: '2', limit: '10', sortBy: 'desc', authorization_id: '3', email: 'ay' }],
    ['roles', () => usersApi.roles(2), '/v1/roles/list', { company_id: '2' }],
    ['catalogue: the company as id', () => usersApi.catalogue(2), '/v1/roles/all-keys-list', { id: '2' }],
  ])('%s', async (_name, call, path, query) => {
    await call();
    expect(seen()).toEqual([{ method: 'GET', path, query, body: undefined }]);
  });
});

describe('change effects', () => {
  const KEYS = {
    users: userKeys.list(2, { page: 1, limit: 10, sortBy: '', email: null }),
    roles: roleKeys.list(2),
    catalogue: roleKeys.catalogue(2),
  } as const;

  it('a user change reads the user list again and leaves the roles alone', async () => {
    expect(await changeEffectsOn(KEYS, { meta: userChanges.meta('user', 2) })).toEqual({ refetched: ['users'], staleOnly: [] });
  });

  it('a role change reads the roles again and marks the user rows, which show role names', async () => {
    expect(await changeEffectsOn(KEYS, { meta: userChanges.meta('role', 2) })).toEqual({ refetched: ['roles'], staleOnly: ['users'] });
  });

  it('keys leave null filters out', () => {
    expect(KEYS.users).toEqual(['company', 'users-list', 2, { page: 1, limit: 10, sortBy: '' }]);
  });
});
