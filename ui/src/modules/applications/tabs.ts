import type { TabKey } from './api';

/** The list parameters of the registration page kept in the address. */
export const LIST_PARAM_KEYS = [
  'page', 'limit', 'name', 'identity', 'classes', 'classes_branch', 'phone', 'registration_date', 'active_period',
] as const;

export const TAB_PARAM = 'tabState[key]';

/** The tab the address names; anything unknown is the definite tab. */
export function tabFromSearch(search: string): TabKey {
  const value = new URLSearchParams(search).get(TAB_PARAM);
  return value === 'pre' || value === 'deleted' ? value : 'certain';
}

/** The address after switching tab: no list parameter and no `tabState[…]` survive; the definite tab has no key. */
export function searchForTab(search: string, tab: TabKey): string {
  const params = new URLSearchParams(search);
  const owned = new Set<string>(LIST_PARAM_KEYS);
  for (const key of [...params.keys()]) {
    if (owned.has(key) || key.startsWith('tabState[')) params.delete(key);
  }
  if (tab !== 'certain') params.set(TAB_PARAM, tab);
  return params.toString();
}
