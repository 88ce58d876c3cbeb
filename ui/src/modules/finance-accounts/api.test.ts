import { describe, expect, it } from 'vitest';
import { changeEffectsOn } from '@/lib/query/testing';
import { accountChanges, accountKeys, type AccountChange } from './api';

const KEYS = {
  cashList: accountKeys.list('cash', 1),
  cashLookup: ['cashes', 'lookup', 1],
  cashDetail: accountKeys.detail('cash', 1, 5),
  cashLedger: accountKeys.ledger('cash', 'payments', 1, { page: 1, limit: 5, id: 5 }),
  bankList: accountKeys.list('bank', 1),
  bankLookup: ['banks', 'lookup', 1],
  bankLookupAll: ['banks', 'lookup-all', 1],
  bankLedger: accountKeys.ledger('bank', 'transfers', 1, { page: 2, limit: 5, id: 3 }),
  transferList: ['transfers', 'list', 1, { page: 1, limit: 10, sortBy: 'desc' }],
  paymentList: ['payments', 'list', 1, {}],
};

const CASH = ['cashDetail', 'cashLedger', 'cashList', 'cashLookup'];
const BANK = ['bankLedger', 'bankList', 'bankLookup', 'bankLookupAll'];

describe('change effects', () => {
  it.each<[AccountChange, string[]]>([
    ['cashes.create', CASH],
    ['cashes.update', [...CASH, 'transferList']],
    ['cashes.delete', [...CASH, 'transferList']],
    ['banks.create', BANK],
    ['banks.update', [...BANK, 'transferList']],
    ['banks.delete', [...BANK, 'transferList']],
  ])('%s reads again %j', async (change, refetched) => {
    expect(await changeEffectsOn(KEYS, { meta: accountChanges.meta(change, 1) })).toEqual({ refetched: refetched.sort(), staleOnly: [] });
  });
});
