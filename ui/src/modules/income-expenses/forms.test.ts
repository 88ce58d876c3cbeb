import { afterEach, describe, expect, it } from 'vitest';
import { entryCreateBody, entrySchema, entryUpdateBody, entryValuesOf, EMPTY_ENTRY, formatLocalTime, shownLocalTime, type IncomeExpenseEntry } from './forms';

const zone = process.env.TZ;
afterEach(() => {
  process.env.TZ = zone;
});

const row: IncomeExpenseEntry = {
  id: 4, type_id: 2, type_infos: { type: 'Gelir', type_name: 'Bağış' }, description: 'Veli bağışı', price: 250,
  transaction_date: '2025-12-20 09:00:00', updated_at: '2025-12-20 09:00:00', bank_id: null, cash_id: 'K-00001',
};

describe('entry times', () => {
  it.each(['America/New_York', 'Asia/Tokyo'])('shows a stored UTC time three hours on whatever the machine zone (%s)', (tz) => {
    process.env.TZ = tz;
    expect(shownLocalTime('2025-12-20 09:00:00')).toBe('2025-12-20T12:00');
    expect(shownLocalTime('2025-12-31 22:30:00')).toBe('2026-01-01T01:30');
    expect(formatLocalTime('2025-12-20 09:00:00')).toBe('20.12.2025 12:00');
    // Saved unchanged, the entry goes back as the local time it showed.
    expect(entryUpdateBody(7, row, entryValuesOf(row), new Set(['description'])).transaction_date).toBe('2025-12-20T12:00');
  });
});

describe('entry bodies', () => {
  it('loads a cash entry and sends only what changed over the loaded row', () => {
    const values = entryValuesOf(row);
    expect(values).toEqual({ type_id: '2', cash_bank: 'cash', bank_id: null, cash_id: 'K-00001', transaction_date: '2025-12-20T12:00', price: 250, description: 'Veli bağışı' });
    const typed = { ...values, price: 300, type_id: '5', description: 'Bağış' };
    expect(entryUpdateBody(7, row, typed, new Set(['price', 'description']))).toMatchObject({
      id: 4, type_id: '2', price: 300, description: 'Bağış', cash_bank: 'cash', cash_id: 'K-00001', bank_id: '', company_id: 7,
      transaction_date: '2025-12-20T12:00',
    });
  });

  it('creates with the typed local time and the price as a number', () => {
    const values = { ...EMPTY_ENTRY, type_id: '2', cash_bank: 'bank' as const, bank_id: 'B-1', transaction_date: '2025-12-20T08:15', price: 10.5, description: 'Kira' };
    expect(entryCreateBody(7, values)).toEqual({
      type_id: '2', cash_bank: 'bank', description: 'Kira', transaction_date: '2025-12-20T08:15', bank_id: 'B-1', cash_id: '', price: 10.5, company_id: 7,
    });
  });

  it.each([
    [{}, { type_id: 'Lütfen gelir/gider tipini seçin', cash_bank: 'Lütfen kasa/banka tipini seçin', transaction_date: 'Lütfen işlem tarihini belirtin.', price: 'Lütfen ödeme tutarını belirtin.', description: 'Lütfen gelir/gider başlığı belirtin.' }],
    [{ type_id: '1', cash_bank: 'cash', transaction_date: '2025-12', price: 5, description: 'ab' }, { cash_id: 'Lütfen kasa seçin.', transaction_date: 'Lütfen geçerli bir işlem tarihi belirtin.', description: 'Gelir/gider başlığı en az 3 karakter belirtin.' }],
    [{ type_id: '1', cash_bank: 'bank', transaction_date: '2025-12-20T10:00', price: 5, description: 'abc' }, { bank_id: 'Lütfen banka seçin.' }],
  ])('refuses %j with %j', (change, expected) => {
    const result = entrySchema.safeParse({ ...EMPTY_ENTRY, ...change });
    expect(Object.fromEntries((result.error?.issues ?? []).map((issue) => [String(issue.path[0]), issue.message]))).toEqual(expected);
  });
});
