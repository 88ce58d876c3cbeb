import { describe, expect, it } from 'vitest';
import type { PermissionKey } from './keys';
import { can, toPermissionSet } from './permissions';

describe('toPermissionSet', () => {
  it.each([
    [undefined, []],
    ['ROLE_A', []],
    [{ 0: 'ROLE_A' }, []],
    [['ROLE_A', '', 7, null, 'ROLE_B', 'ROLE_A'], ['ROLE_A', 'ROLE_B']],
  ])('%j gives %j', (keys, expected) => {
    expect([...toPermissionSet(keys)]).toEqual(expected);
  });
});

describe('can', () => {
  const held = toPermissionSet(['ROLE_FINANCE', 'ROLE_FINANCE_BANK']);
  const none = toPermissionSet([]);
  it.each([
    ['no rule', null, true, true],
    ['undefined rule', undefined, true, true],
    ['a held key', 'ROLE_FINANCE', true, false],
    ['a missing key', 'ROLE_USERS', false, false],
    ['anyOf with one held', { anyOf: ['ROLE_USERS', 'ROLE_FINANCE_BANK'] }, true, false],
    ['anyOf with none held', { anyOf: ['ROLE_USERS', 'ROLE_DASHBOARD'] }, false, false],
    ['empty anyOf', { anyOf: [] }, false, false],
    ['allOf with all held', { allOf: ['ROLE_FINANCE', 'ROLE_FINANCE_BANK'] }, true, false],
    ['allOf with one missing', { allOf: ['ROLE_FINANCE', 'ROLE_USERS'] }, false, false],
    ['empty allOf', { allOf: [] }, true, true],
  ] as const)('%s', (_name, rule, withKeys, withoutKeys) => {
    expect(can(held, rule)).toBe(withKeys);
    expect(can(none, rule)).toBe(withoutKeys);
  });

  it('is case-sensitive: keys are compared exactly', () => {
    expect(can(held, 'role_finance' as PermissionKey)).toBe(false);
  });
});
