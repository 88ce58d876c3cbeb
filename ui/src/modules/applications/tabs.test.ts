import { describe, expect, it } from 'vitest';
import { searchForTab, tabFromSearch } from './tabs';

describe('registration tabs in the address', () => {
  it.each([
    ['', 'certain'],
    ['tabState%5Bkey%5D=pre', 'pre'],
    ['tabState[key]=deleted&page=2', 'deleted'],
    ['tabState[key]=other', 'certain'],
    ['tabState[key]=', 'certain'],
  ] as const)('%j reads as %s', (search, tab) => {
    expect(tabFromSearch(search)).toBe(tab);
  });

  it.each([
    ['every list parameter and tabState key goes; the new tab is set', 'page=3&limit=50&name=Ali&identity=1&classes=2&classes_branch=4&phone=5&registration_date=2026-01-01&active_period=7&tabState[key]=pre&tabState[name]=x', 'deleted', [['tabState[key]', 'deleted']]],
    ['parameters the page does not own stay', 'foo=1&page=2', 'pre', [['foo', '1'], ['tabState[key]', 'pre']]],
    ['the definite tab has no key', 'tabState[key]=deleted&name=Ali', 'certain', []],
  ] as const)('%s', (_name, search, tab, entries) => {
    const next = searchForTab(search, tab);
    expect([...new URLSearchParams(next)]).toEqual(entries);
    expect(tabFromSearch(next)).toBe(tab);
  });
});
