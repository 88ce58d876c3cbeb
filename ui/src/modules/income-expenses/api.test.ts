import { describe, expect, it } from 'vitest';
import { changeEffectsOn } from '@/lib/query/testing';
import { incomeExpenseChanges, incomeExpenseKeys } from './api';

const KEYS = {
  types: incomeExpenseKeys.types(1),
  list: ['incomeExpenses', 'list', 1, { page: 1, limit: 10, sortBy: 'desc' }],
  cashes: ['cashes', 'list', 1],
  bankLookup: ['banks', 'lookup', 1],
  payments: ['payments', 'list', 1, {}],
};

describe('change effects', () => {
  it.each([
    ['type', ['list', 'types']],
    ['entry', ['bankLookup', 'cashes', 'list']],
  ] as const)('%s reads again %j', async (change, refetched) => {
    expect(await changeEffectsOn(KEYS, { meta: incomeExpenseChanges.meta(change, 1) })).toEqual({ refetched: [...refetched], staleOnly: [] });
  });
});
