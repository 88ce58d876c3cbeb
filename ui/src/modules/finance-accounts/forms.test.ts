import { describe, expect, it } from 'vitest';
import { BLOCKAGE_MESSAGE, bankCreateBody, bankSchema, bankUpdateBody, bankValuesOf, cashSchema, type BankFormValues } from './forms';
import type { BankAccount } from './types';

const IBAN_DIGITS = '330006100519786457841326';
const valid: BankFormValues = {
  bank_id: 4, account_name: 'Akbank Burs', account_no: '12345', bank_branch: 'Moda', iban: IBAN_DIGITS, is_pos: false, blockage_day: null,
};
const messages = (values: object) => {
  const result = bankSchema.safeParse(values);
  return result.success ? {} : Object.fromEntries(result.error.issues.map((issue) => [issue.path.join('.'), issue.message]));
};

describe('bank account form', () => {
  it.each([
    ['valid', {}, {}],
    ['no bank', { bank_id: null }, { bank_id: 'Banka seçin.' }],
    ['account number with a letter', { account_no: '12a' }, { account_no: 'Hesap numarası belirtin.' }],
    ['short account number', { account_no: '12' }, { account_no: 'Hesap numarası en az 3 karakter olarak belirtin.' }],
    ['short branch', { bank_branch: 'Mo' }, { bank_branch: 'Hesap banka şubesini en az 3 karakter belirtin.' }],
    ['bad check digits', { iban: '340006100519786457841326' }, { iban: 'Lütfen geçerli bir iban belirtin.' }],
    ['switch on, 0 days', { is_pos: true, blockage_day: 0 }, { blockage_day: BLOCKAGE_MESSAGE }],
    ['switch on, 366 days', { is_pos: true, blockage_day: 366 }, { blockage_day: BLOCKAGE_MESSAGE }],
    ['switch on, no days', { is_pos: true, blockage_day: null }, { blockage_day: BLOCKAGE_MESSAGE }],
    ['switch on, 1 day', { is_pos: true, blockage_day: 1 }, {}],
    ['switch on, 365 days', { is_pos: true, blockage_day: 365 }, {}],
    ['switch off, 366 days ignored', { is_pos: false, blockage_day: 366 }, {}],
  ])('%s', (_name, change, expected) => {
    expect(messages({ ...valid, ...change })).toEqual(expected);
  });

  it('cash boxes need a name', () => {
    expect(cashSchema.safeParse({ name: '  ', description: '' }).error?.issues[0]?.message).toBe('Kasa adı belirtin.');
  });
});

describe('bank account bodies', () => {
  const row: BankAccount = {
    id: 7, unique_id: 'B-00007', bank_id: 4, bank_info: { name: 'Akbank' }, account_name: 'Burs', account_no: '0042',
    bank_branch: 'Moda', iban: 'TR33 0006 1005 1978 6457 8413 26', blockage_day: 12, bakiye: 10,
  };

  it('loads the IBAN compact and the switch from a non-zero blockage', () => {
    expect(bankValuesOf(row)).toMatchObject({ iban: IBAN_DIGITS, is_pos: true, blockage_day: 12 });
    expect(bankValuesOf({ ...row, blockage_day: 0 })).toMatchObject({ is_pos: false, blockage_day: null });
    expect(bankValuesOf({ ...row, blockage_day: null })).toMatchObject({ is_pos: false, blockage_day: null });
  });

  it('creates with the IBAN compact and no blockage without the switch', () => {
    expect(bankCreateBody(1, { ...valid, blockage_day: 30 })).toEqual({
      bank_id: 4, account_name: 'Akbank Burs', account_no: '12345', bank_branch: 'Moda', iban: `TR${IBAN_DIGITS}`,
      is_pos: false, blockage_day: null, company_id: 1,
    });
  });

  it('updates the row, replacing account number and IBAN only when changed', () => {
    const untouched = bankUpdateBody(1, row, { ...bankValuesOf(row), account_name: 'Burs 2', is_pos: false });
    expect(untouched).toEqual({
      ...row, account_name: 'Burs 2', is_pos: false, blockage_day: null, account_no: '0042', iban: `TR${IBAN_DIGITS}`, company_id: 1,
    });
    const changed = bankUpdateBody(1, row, { ...bankValuesOf(row), account_no: '999', iban: '750006200099901234567890' });
    expect(changed).toMatchObject({ account_no: '999', iban: 'TR750006200099901234567890', is_pos: true, blockage_day: 12 });
    expect(bankUpdateBody(1, { ...row, account_no: null }, bankValuesOf({ ...row, account_no: null })).account_no).toBeNull();
  });
});
