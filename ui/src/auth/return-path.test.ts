import { describe, expect, it } from 'vitest';
import { isSafeReturnPath, returnTarget } from './return-path';

describe('isSafeReturnPath', () => {
  it.each([
    ['/', true],
    ['/finance/operations/lists', true],
    ['/authority', true],
    ['/logout/x', true],
    ['', false],
    ['finance', false],
    ['//evil.example/x', false],
    ['/auth', false],
    ['/auth/', false],
    ['/auth/login', false],
    ['/auth/two-factor', false],
    ['/logout', false],
    ['https://evil.example/', false],
    [42, false],
    [undefined, false],
  ])('%j → %s', (path, safe) => {
    expect(isSafeReturnPath(path)).toBe(safe);
  });
});

describe('returnTarget', () => {
  it.each([
    [undefined, '/'],
    [null, '/'],
    ['/reports', '/'],
    [{}, '/'],
    [{ from: '/reports' }, '/'],
    [{ from: { pathname: '/reports/user', search: '?page=2', hash: '#top' } }, '/reports/user?page=2#top'],
    [{ from: { pathname: '/reports/user', search: 5, hash: null } }, '/reports/user'],
    [{ from: { pathname: '/logout', search: '', hash: '' } }, '/'],
    [{ from: { pathname: '/auth/login' } }, '/'],
    [{ from: { pathname: '//evil.example' } }, '/'],
  ])('%j → %s', (state, target) => {
    expect(returnTarget(state)).toBe(target);
  });
});
