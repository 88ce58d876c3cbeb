import { describe, expect, it } from 'vitest';
import { createMemoryStore } from './test-storage';
import { importLegacySession, LEGACY_IMPORTED_KEY, LEGACY_KEY, normaliseSite, parseSessionRecord } from './session-record';

const tokens = { access: { token: 'a1', expires: '2030-01-01' }, refresh: { token: 'r1', expires: '2030-02-01' } };
const user = { id: 7, company_id: 1, company: { id: 1, company_name: 'Bilge Koleji' }, email: 'ayse@kurum.com' };

describe('parseSessionRecord', () => {
  it.each([
    ['a complete record', { v: 1, tokens, user }, true],
    ['text ids', { v: 1, tokens, user: { ...user, id: 'u7', company_id: 'c1', company: { id: 'c1' } } }, true],
    ['version 2', { v: 2, tokens, user }, false],
    ['no version', { tokens, user }, false],
    ['an empty access token', { v: 1, tokens: { ...tokens, access: { token: '', expires: '' } }, user }, false],
    ['no tokens', { v: 1, user }, false],
    ['a user without company.id', { v: 1, tokens, user: { ...user, company: { company_name: 'x' } } }, false],
    ['a user without a company', { v: 1, tokens, user: { id: 7, company_id: 1 } }, false],
    ['an empty user id', { v: 1, tokens, user: { ...user, id: '' } }, false],
    ['a non-finite company id', { v: 1, tokens, user: { ...user, company_id: Number.NaN } }, false],
    ['a list', [{ v: 1, tokens, user }], false],
    ['nothing', null, false],
  ])('%s → %s', (_name, value, accepted) => {
    expect(parseSessionRecord(value) !== null).toBe(accepted);
  });
});

describe('importLegacySession', () => {
  const legacy = (auth: unknown) => ({ auth, isJoyride: false });

  it.each([
    ['an authorised session as an object', legacy({ isAuthorized: true, tokens, user }), true],
    ['an authorised session as JSON text', legacy(JSON.stringify({ isAuthorized: true, tokens, user })), true],
    ['a signed-out session', legacy({ isAuthorized: false, tokens, user }), false],
    ['an empty token', legacy({ isAuthorized: true, tokens: { access: { token: '' } }, user }), false],
    ['a user without company.id', legacy({ isAuthorized: true, tokens, user: { id: 7, company_id: 1, company: {} } }), false],
    ['unparsable auth text', legacy('{not json'), false],
  ])('%s → imported: %s', (_name, root, imported) => {
    const storage = createMemoryStore({ [LEGACY_KEY]: JSON.stringify(root) });
    const record = importLegacySession(storage);
    expect(record !== null).toBe(imported);
    if (record) expect(record).toEqual({ v: 1, tokens, user });
    expect(storage.get(LEGACY_IMPORTED_KEY)).toBe(true);
  });

  it('runs once per profile: the mark is written first and a later call imports nothing', () => {
    const storage = createMemoryStore({ [LEGACY_KEY]: JSON.stringify(legacy({ isAuthorized: true, tokens, user })) });
    expect(importLegacySession(storage)).not.toBeNull();
    expect(importLegacySession(storage)).toBeNull();
  });
});

describe('normaliseSite', () => {
  it.each([
    [{ engine: 'v2', has_v2_pages: true }, { engine: 'v2', has_v2_pages: true }],
    [{ engine: 'legacy', has_v2_pages: 'yes' }, { engine: 'legacy', has_v2_pages: false }],
    [{ engine: 'v3', has_v2_pages: true }, { engine: 'legacy', has_v2_pages: false }],
    ['v2', { engine: 'legacy', has_v2_pages: false }],
    [null, { engine: 'legacy', has_v2_pages: false }],
  ])('%j → %j', (site, expected) => {
    expect(normaliseSite(site)).toEqual(expected);
  });
});
