import { describe, expect, it } from 'vitest';
import { changeEffectsOn } from '@/lib/query/testing';
import { transferChanges, transferKeys, type TransferChange } from './api';

const KEYS = {
  transferList: transferKeys.list(1, { page: 1, limit: 10, sortBy: 'desc' }),
  cashList: ['cashes', 'list', 1],
  cashLookup: ['cashes', 'lookup', 1],
  cashLedger: ['cashes', 'ledger-transfers', 1, { page: 1, limit: 5, id: 5 }],
  bankList: ['banks', 'list', 1],
  bankDetail: ['banks', 'detail', 1, 3],
  paymentList: ['payments', 'list', 1, {}],
};

describe('change effects', () => {
  it.each(['create', 'update', 'delete'] satisfies TransferChange[])('a transfer %s reads the transfers again and leaves balances stale', async (change) => {
    expect(await changeEffectsOn(KEYS, { meta: transferChanges.meta(change, 1) })).toEqual({
      refetched: ['transferList'],
      staleOnly: ['bankDetail', 'bankList', 'cashLedger', 'cashList', 'cashLookup'],
    });
  });
});
