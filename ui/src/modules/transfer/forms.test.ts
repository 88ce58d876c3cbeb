import { describe, expect, it } from 'vitest';
import {
  EMPTY_TRANSFER, NOT_POSITIVE, SAME_ACCOUNT, amountText, kindOf, sideText, transferCreateBody, transferSchema,
  transferUpdateBody, transferValuesOf, type Transfer, type TransferFormValues,
} from './forms';

const filled: TransferFormValues = {
  source: { kind: 'kasa', account: 'K-00001' }, target: { kind: 'banka', account: 'B-00002' }, price: 100, description: '',
};
const messages = (values: TransferFormValues) => {
  const result = transferSchema.safeParse(values);
  return result.success ? {} : Object.fromEntries(result.error.issues.map((issue) => [issue.path.join('.'), issue.message]));
};

describe('transfer form', () => {
  it.each([
    ['filled', filled, {}],
    ['empty', EMPTY_TRANSFER, {
      'source.account': 'Kaynak seçin.', 'source.kind': 'Kaynak seçin.', 'target.account': 'Hedef seçin.', 'target.kind': 'Hedef seçin.',
      price: 'Lütfen tutarı giriniz.',
    }],
    ['kind chosen, no account', { ...filled, source: { kind: 'banka', account: '' } }, { 'source.account': 'Kaynak seçin.' }],
    ['same account', { ...filled, target: { kind: 'kasa', account: 'K-00001' } }, { 'target.account': SAME_ACCOUNT }],
    ['zero', { ...filled, price: 0 }, { price: NOT_POSITIVE }],
    ['negative', { ...filled, price: -5 }, { price: NOT_POSITIVE }],
    ['half a kuruş rounds to nothing', { ...filled, price: 0.004 }, { price: NOT_POSITIVE }],
  ] as [string, TransferFormValues, object][])('%s', (_name, values, expected) => {
    expect(messages(values)).toEqual(expected);
  });

  it.each([
    ['B-00003', 'banka'],
    ['K-00001', 'kasa'],
    ['b-00003', 'kasa'],
    ['X-1', 'kasa'],
    [null, 'kasa'],
  ])('%j loads as %s', (id, kind) => {
    expect(kindOf(id)).toBe(kind);
  });
});

describe('transfer bodies', () => {
  const row: Transfer = {
    id: 9, source: 'B-00003', target: 'K-00001', price: 1250.75, description: 'Vezne', created_at: '2025-12-18 22:00:00',
    source_bank_infos: { account_name: 'Garanti POS' }, target_cash_infos: { name: 'Merkez Kasa' },
  };

  it('creates with the amount as typed text', () => {
    expect(transferCreateBody(1, { ...filled, price: 1234.5 }, amountText(1234.5))).toEqual({
      description: '', price: '1234.5', target_id: 'B-00002', source_id: 'K-00001', target: 'banka', source: 'kasa', company_id: 1,
    });
  });

  it('updates with the stored amount as a number unless it was typed', () => {
    const loaded = transferValuesOf(row);
    expect(loaded).toEqual({ source: { kind: 'banka', account: 'B-00003' }, target: { kind: 'kasa', account: 'K-00001' }, price: 1250.75, description: 'Vezne' });
    expect(transferUpdateBody(1, row, loaded, '')).toEqual({
      description: 'Vezne', price: 1250.75, source: 'banka', target: 'kasa', source_id: 'B-00003', target_id: 'K-00001', id: 9, company_id: 1,
    });
    expect(transferUpdateBody(1, row, { ...loaded, price: 99, description: 'Yeni' }, '99')).toMatchObject({ price: '99', description: 'Yeni' });
  });

  it('names each side by its account', () => {
    expect(sideText(row, 'source')).toBe('B-00003 - Garanti POS');
    expect(sideText(row, 'target', '-')).toBe('K-00001-Merkez Kasa');
    expect(sideText({ id: 1, source: 'K-9', target: 'K-8' }, 'source')).toBe('K-9');
  });
});
