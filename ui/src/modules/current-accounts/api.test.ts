import { describe, expect, it } from 'vitest';
import { changeEffectsOn } from '@/lib/query/testing';
import { currentAccountChanges, currentAccountKeys, normalizeActivities } from './api';

const KEYS = {
  list: ['currentAccounts', 'list', 1, { page: 1, limit: 10, sortBy: '', search: '', accountType: '' }],
  detail: currentAccountKeys.detail(1, 3),
  activities: currentAccountKeys.activityList(1, { page: 1, limit: 5, sortBy: '', search: '', account_id: 3 }),
  cashes: ['cashes', 'list', 1],
  bankLookup: ['banks', 'lookup', 1],
  payments: ['payments', 'list', 1, {}],
  buyers: ['payments', 'gib-records', 1],
};

describe('change effects', () => {
  it.each([
    ['account.create', ['list'], ['buyers']],
    ['account.update', ['detail', 'list'], ['buyers']],
    ['account.delete', ['list'], ['buyers']],
    ['activity', ['activities', 'list'], ['bankLookup', 'cashes']],
  ] as const)('%s reads again %j and marks %j', async (change, refetched, staleOnly) => {
    expect(await changeEffectsOn(KEYS, { meta: currentAccountChanges.meta(change, 1) })).toEqual({ refetched: [...refetched], staleOnly: [...staleOnly] });
  });
});

describe('the activities answer', () => {
  it('takes the rows and sums from results and the paging from the top', () => {
    const page = normalizeActivities({ results: { activities: [{ id: 1 }], gelir: 10, gider: 4 }, page: 2, limit: 5, totalResults: 6, totalPages: 2 });
    expect(page.page).toMatchObject({ results: [{ id: 1 }], page: 2, totalResults: 6, totalPages: 2 });
    expect([page.gelir, page.gider]).toEqual([10, 4]);
    expect(normalizeActivities(null).page.results).toEqual([]);
  });
});
