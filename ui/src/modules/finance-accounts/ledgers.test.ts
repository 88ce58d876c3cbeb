import { describe, expect, it } from 'vitest';
import { accountIdTitle, ledgerAccountId, ledgerDetail, ledgerStatus, normalizeLedger, overviewCards } from './ledgers';

describe('ledger answers', () => {
  it('a first row without id is an empty page', () => {
    const { page, totalIncome } = normalizeLedger({ results: [{ price: null }], totalResults: 1, limit: 5, totalIncome: '0' });
    expect(page).toEqual({ results: [], page: 1, limit: 5, totalResults: 0, totalPages: 1 });
    expect(totalIncome).toBe(0);
  });

  it('reads totals given as numbers or text, in kuruş', () => {
    const ledger = normalizeLedger({ results: [{ id: 1 }], page: '2', totalResults: '6', limit: '5', totalIncome: '0.1', totalExpense: 0.2, totalBalance: 'x' });
    expect(ledger.page).toMatchObject({ page: 2, totalPages: 2 });
    expect([ledger.totalIncome, ledger.totalExpense, ledger.totalBalance]).toEqual([0.1, 0.2, 0]);
  });
});

describe('ledger rows', () => {
  it.each([
    ['payments', { bank_id: 'B-1', cash_id: 'K-1' }, 'bank', 'B-1', 'Gelir'],
    ['payments', { bank_id: 'B-1', cash_id: 'K-1' }, 'cash', 'K-1', 'Gelir'],
    ['income-expenses', { cash_id: 'K-1', type: { type: 'Gelir' } }, 'cash', 'K-1', 'Gelir'],
    ['income-expenses', { cash_id: 'K-1', type: { type: 'Gider' } }, 'cash', 'K-1', 'Gider'],
    ['current-account-activities', { bank_id: 'B-2', type: 'Gelir' }, 'bank', 'B-2', 'Gider'],
    ['current-account-activities', { bank_id: 'B-2', type: 'Gider' }, 'bank', 'B-2', 'Gelir'],
    ['transfers', { type: 'Gelir', source: 'K-1', target: 'B-3' }, 'bank', 'B-3', 'Gelir'],
    ['transfers', { type: 'Gider', source: 'B-3', target: 'K-1' }, 'bank', 'B-3', 'Gider'],
  ] as const)('%s %j on a %s page: id %s, %s', (ledger, row, kind, id, status) => {
    expect(ledgerAccountId(ledger, row, kind)).toBe(id);
    expect(ledgerStatus(ledger, row)).toBe(status);
  });

  it('titles the id column by the page', () => {
    expect([accountIdTitle('bank'), accountIdTitle('cash')]).toEqual(['Banka ID', 'Kasa ID']);
  });

  const lines = (...args: Parameters<typeof ledgerDetail>) => Object.fromEntries(ledgerDetail(...args).map(({ label, value }) => [label, value]));

  it('details a current-account activity from the account side', () => {
    const row = { id: 1, type: 'Gider', price: 1234.5, transaction_date: '2025-12-01', current_account_info: { name: '', surname: '', company_name: 'Kırtasiye A.Ş.' } };
    expect(lines('current-account-activities', row)).toMatchObject({
      Tipi: 'Gelir', 'İşlem Tarihi': '01 Aralık 2025', 'İşlem Tutarı': '1.234,50 ₺', 'Cari Hesap Adı': 'Kırtasiye A.Ş.',
    });
    expect(lines('current-account-activities', { ...row, current_account_info: { name: 'Ali', surname: 'Kaya' } })['Cari Hesap Adı']).toBe('Ali Kaya');
    expect(lines('current-account-activities', { id: 2, type: 'Gelir', employee_info: { name: 'Can', surname: 'Er' } })).toMatchObject({ Tipi: 'Gider', 'Personel Adı': 'Can Er' });
  });

  it('details a transfer with the kind of each side', () => {
    const row = { id: 1, type: 'Gider', source_bank_info: { account_name: 'Ziraat' }, target_cash_info: { name: 'Merkez Kasa' } };
    expect(lines('transfers', row)).toMatchObject({ Türü: 'Virman Hareketi', Tipi: 'Gider', 'Kaynak Banka Adı': 'Ziraat', 'Hedef Kasa Adı': 'Merkez Kasa' });
    expect(lines('income-expenses', { id: 1, type: { type: 'Gider', type_name: 'Kira' } })['Gider Tipi']).toBe('Kira');
  });

  it('overview: payments count as income only', () => {
    const page = { page: { results: [], page: 1, limit: 5, totalResults: 0, totalPages: 0 }, totalIncome: 5, totalExpense: 2, totalBalance: 3 };
    expect(overviewCards({ payments: page, transfers: page })).toEqual([
      { ledger: 'payments', income: 5, expense: 0, balance: 5 },
      { ledger: 'income-expenses', income: 0, expense: 0, balance: 0 },
      { ledger: 'current-account-activities', income: 0, expense: 0, balance: 0 },
      { ledger: 'transfers', income: 5, expense: 2, balance: 3 },
    ]);
  });
});
