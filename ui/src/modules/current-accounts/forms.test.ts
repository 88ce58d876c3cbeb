import { describe, expect, it } from 'vitest';
import {
  activitySchema, balanceOf, createAccountBody, createActivityBody, displayName, editActivityBody, individualDefaults,
  linkedValues, linkLabel, splitFullName, updateAccountBody, withMethod, accountSchema, activityDefaults,
  type Activity, type ActivityFormValues, type CurrentAccount,
} from './forms';

const messages = (result: { success: boolean; error?: { issues: { path: PropertyKey[]; message: string }[] } }) =>
  Object.fromEntries((result.error?.issues ?? []).map((issue) => [String(issue.path[0]), issue.message]));

describe('names and links', () => {
  it.each([
    [{ is_company: true, company_name: 'Ege A.Ş.', name: 'x' }, 'Ege A.Ş.', ''],
    [{ is_company: false, name: 'Ali', surname: 'Veli', unique_id: 'C-00001' }, 'Ali Veli', ''],
    [{ name: 'Ali', surname: '', unique_id: 'S-00004' }, 'Ali', 'Öğrenci'],
    [{ name: 'Can', surname: 'Er', unique_id: 'P-00002' }, 'Can Er', 'Personel'],
  ])('%j is shown as %s with link %j', (row, name, link) => {
    expect(displayName({ id: 1, ...row })).toBe(name);
    expect(linkLabel(row as { unique_id?: string })).toBe(link);
  });

  it.each([
    ['Ali Veli', 'Ali', 'Veli'],
    ['Ayşe Nur Yılmaz', 'Ayşe Nur', 'Yılmaz'],
    ['  Tek  ', 'Tek', ''],
  ])('splits %j into the name before the last word and the surname', (full, name, surname) => {
    expect(splitFullName(full)).toEqual({ name, surname });
  });

  it('is owed gelir less gider, with the arrow of the sign', () => {
    expect(balanceOf(1100.5, 340)).toEqual({ value: 760.5, up: true });
    expect(balanceOf(0, 340)).toEqual({ value: -340, up: false });
    expect(balanceOf(undefined, null)).toEqual({ value: 0, up: false });
    expect(balanceOf('0.1', '0.2').value).toBe(-0.1);
  });
});

describe('the account form', () => {
  const student = { unique_id: 'S-00042', name_lastname: 'Ayşe Nur Yılmaz', phone: '05321234567', email: 'a@b.co', identity: '01234567891', address: 'Moda' };

  it('fills from a linked student and sends what the record stores', () => {
    const values = linkedValues('student', student);
    expect(values).toMatchObject({ name: 'Ayşe Nur', surname: 'Yılmaz', phone: '5321234567', identity: '01234567891', link: 'student' });
    expect(values.description).toBe('S-00042 ID numaralı öğrenci kaydından otomatik oluşturulmuştur.');
    const body = createAccountBody(7, values);
    expect(body).toMatchObject({ isCompany: 'Personal', unique_id: 'S-00042', phone: '05321234567', identity: '01234567891', company_id: 7, is_company: false });
  });

  it('shows a linked employee\'s masked identity and leaves the whole one to the service', () => {
    const employee = { unique_id: 'P-00003', name: 'Elif', surname: 'Arslan', phone: '5321110003', email: 'e@a.co', identity_masked: '101******82', address: 'Moda' };
    const values = linkedValues('employee', employee);
    expect(values.identity).toBe('101******82');
    expect(accountSchema.safeParse(values).success).toBe(true);
    expect(createAccountBody(7, values)).toMatchObject({ unique_id: 'P-00003', identity: '' });
  });

  it('sends an unlinked individual with the phone as digits and the identity as its digit text', () => {
    const values = { ...individualDefaults(), name: 'Deniz', surname: 'Kaya', identity: '01234567891', phone: '5321234567', email: 'd@k.co', address: 'Moda' };
    expect(accountSchema.safeParse(values).success).toBe(true);
    expect(createAccountBody(7, values)).toMatchObject({ unique_id: '', identity: '01234567891', phone: 5321234567, tax_number: '', company_name: '' });
  });

  it.each([
    [{ phone: '53212' }, 'phone', 'Lütfen geçerli bir telefon numarası belirtin.'],
    [{ email: '' }, 'email', 'Lütfen geçerli bir e-posta adresi belirtin'],
    [{ identity: '1234' }, 'identity', 'Cari hesap TC kimlik numarasını 11 karakter belirtin.'],
    [{ isCompany: 'Corporate', tax_number: '123' }, 'tax_number', 'Cari hesap vergi numarasını 10 karakter belirtin.'],
    [{ isCompany: 'Corporate' }, 'company_name', 'Lütfen cari hesap adını belirtin.'],
  ])('refuses %j on %s', (change, field, message) => {
    const values = { ...individualDefaults(), name: 'Deniz', surname: 'Kaya', identity: '01234567891', phone: '5321234567', email: 'd@k.co', address: 'Moda', ...change };
    expect(messages(accountSchema.safeParse(values))[field]).toBe(message);
  });

  it('updates with the row for every field the user left alone', () => {
    const row: CurrentAccount = { id: 3, is_company: false, name: 'Deniz', surname: 'Kaya', identity: '01234567891', phone: '5321234567', email: 'd@k.co', address: 'Moda', description: 'x' };
    const typed = { ...individualDefaults(), name: 'Derin', surname: 'Kaya', identity: '01234567891', phone: '(532) 999-8877', email: 'd@k.co', address: 'Moda', description: 'x' };
    expect(updateAccountBody(7, row, typed, new Set(['name', 'phone']))).toEqual({
      isCompany: 'Personal', name: 'Derin', surname: 'Kaya', company_name: '', identity: '01234567891', tax_office: '', tax_number: '',
      phone: 5329998877, email: 'd@k.co', address: 'Moda', description: 'x', id: 3, company_id: 7,
    });
  });
});

describe('activities', () => {
  const methods = { cash: { id: 1, is_cash: true, is_bank: false }, bank: { id: 2, is_bank: true, is_cash: false }, neither: { id: 4, is_bank: false, is_cash: false } };
  const base = (method: Record<string, unknown>): ActivityFormValues =>
    ({ ...withMethod(activityDefaults('payment'), method), price: 10, transaction_date: '2025-12-20' });

  it.each([
    ['cash', {}, { cash_id: 'Lütfen kasa seçiniz.' }],
    ['bank', {}, { bank_id: 'Lütfen banka seçiniz.' }],
    ['neither', {}, {}],
    ['cash', { cash_id: 'K-1', transaction_date: '2025-12-21' }, { transaction_date: 'Bugünkü tarihten sonra bir tarih seçilemez.' }],
    ['bank', { bank_id: 'B-1', price: null }, { price: 'İşlem tutarını belirtmeniz gerekmektedir.' }],
  ] as const)('a %s method with %j asks for %j', (method, change, expected) => {
    expect(messages(activitySchema('2025-12-20').safeParse({ ...base(methods[method]), ...change }))).toEqual(expected);
  });

  it('clears the accounts and the due date when the method changes', () => {
    const picked = withMethod({ ...base(methods.cash), cash_id: 'K-1', expiration_date: '2026-01-01' }, methods.bank);
    expect(picked).toMatchObject({ method_id: 2, is_bank: true, is_cash: false, cash_id: null, bank_id: null, expiration_date: '' });
  });

  it('creates with the account unique_id and empty texts for unused accounts', () => {
    const body = createActivityBody('debit', { id: 3, unique_id: 'C-00003' }, { ...base(methods.cash), cash_id: 'K-1', description: 'Cariyi Borçlandırma' });
    expect(body).toEqual({
      type: 'Gider', method_id: 1, bank_id: '', cash_id: 'K-1', description: 'Cariyi Borçlandırma', price: 10,
      transaction_date: '2025-12-20', expiration_date: '', account_id: 'C-00003',
    });
  });

  const row: Activity = {
    id: 9, account_id: 'C-00003', type: 'Gelir', method_id: 1, bank_id: null, cash_id: 'K-1', description: 'Kira', price: 100,
    transaction_date: '2025-12-01', expiration_date: null,
  };

  it('sends nothing when nothing changed', () => {
    expect(editActivityBody(row, base(methods.cash), new Set())).toBeNull();
  });

  it('sends the row with the changed fields; a method change carries the accounts and the due date', () => {
    const typed = { ...base(methods.bank), bank_id: 'B-1', price: 250 };
    expect(editActivityBody(row, typed, new Set(['price']))).toEqual({
      type: 'Gelir', method_id: 1, bank_id: '', cash_id: 'K-1', expiration_date: '', description: 'Kira', price: 250,
      transaction_date: '2025-12-01', id: 9, account_id: 'C-00003',
    });
    expect(editActivityBody(row, typed, new Set(['method_id']))).toMatchObject({ method_id: 2, bank_id: 'B-1', cash_id: '', price: 100 });
  });
});
