import { describe, expect, it } from 'vitest';
import {
  bulkCount, bulkMethodBody, createPaymentBody, createPaymentSchema, editPaymentBody, editPaymentSchema, editValuesOf,
  EMPTY_CREATE, withMethod, type CreatePaymentValues, type Payment, type PaymentMethod,
} from './payment-forms';

const TODAY = '2026-12-21';
const METHODS: PaymentMethod[] = [
  { id: 1, name: 'Nakit', is_cash: true, is_bank: false },
  { id: 3, name: 'Havale / EFT', is_bank: true, is_cash: false },
  { id: 9, name: 'Vadeli Ödeme', is_bank: false, is_cash: false },
];
const ROW = { installmentNo: 2, remainingAmount: 250 };
const VALID: CreatePaymentValues = {
  ...withMethod(EMPTY_CREATE, METHODS[0]), registration_id: 7, transaction_date: TODAY, payment_note: 'Taksit',
  cash_id: 'K-00001', price: 250, selectedInstallments: [ROW],
};

const messages = (schema: ReturnType<typeof createPaymentSchema> | ReturnType<typeof editPaymentSchema>, values: object) => {
  const result = schema.safeParse(values);
  return result.success ? {} : Object.fromEntries(result.error.issues.map((i) => [i.path.join('.'), i.message]));
};

describe('create and edit rules side by side', () => {
  const cases: { what: string; change: Partial<CreatePaymentValues>; create: Record<string, string>; edit: Record<string, string> }[] = [
    { what: 'valid', change: {}, create: {}, edit: {} },
    { what: 'tomorrow', change: { transaction_date: '2026-12-22' }, create: { transaction_date: 'Bugünkü tarihten sonra bir tarih seçilemez.' }, edit: {} },
    { what: 'no date', change: { transaction_date: '' }, create: { transaction_date: 'Ödeme tarihini belirtin.' }, edit: { transaction_date: 'Ödeme tarihi belirtin.' } },
    { what: 'method 9 due today', change: { ...withMethod(VALID, METHODS[2]), expiration_date: TODAY }, create: {}, edit: {} },
    {
      what: 'method 9 due yesterday', change: { ...withMethod(VALID, METHODS[2]), expiration_date: '2026-12-20' },
      create: { expiration_date: 'Lütfen vade tarihini gelecek tarih olarak belirtin.' }, edit: { expiration_date: 'Lütfen vade tarihini gelecek tarih olarak belirtin.' },
    },
    { what: 'method 9 no due', change: withMethod(VALID, METHODS[2]), create: { expiration_date: 'Lütfen vade tarihini belirtin.' }, edit: { expiration_date: 'Lütfen vade tarihini belirtin.' } },
    { what: 'below 1 with the switch', change: { price: 0.5, differentPrice: true, selectedInstallments: [] }, create: { price: 'Lütfen ödeme tutarını belirtin.' }, edit: {} },
    { what: 'zero', change: { price: 0 }, create: { price: 'Lütfen ödeme tutarını belirtin.' }, edit: { price: 'Lütfen ödeme tutarını belirtin.' } },
    { what: 'short note', change: { payment_note: ' ab ' }, create: { payment_note: 'Ödeme notu belirtin.' }, edit: { payment_note: 'Ödeme notu belirtin.' } },
    { what: 'bank method without a bank', change: withMethod(VALID, METHODS[1]), create: { bank_id: 'Lütfen banka seçin.' }, edit: { bank_id: 'Lütfen banka seçin.' } },
    { what: 'cash method without a box', change: { cash_id: null }, create: { cash_id: 'Lütfen kasa seçin.' }, edit: { cash_id: 'Lütfen kasa seçin.' } },
    {
      what: 'nothing picked', change: { selectedInstallments: [] },
      create: { selectedInstallments: 'Lütfen bir taksit seçin veya alt kısımdaki farklı bir tutar seçeneğini aktif edin.' }, edit: {},
    },
    {
      what: 'nothing', change: { ...EMPTY_CREATE, transaction_date: TODAY, payment_note: 'Not', price: 5, differentPrice: true },
      create: { registration_id: 'Öğrenci seçin.', payment_method_id: 'Ödeme yöntemi belirtin.' }, edit: { payment_method_id: 'Ödeme yöntemi belirtin.' },
    },
  ];
  it.each(cases)('$what', ({ change, create, edit }) => {
    const values = { ...VALID, ...change };
    expect(messages(createPaymentSchema(TODAY), values)).toEqual(create);
    expect(messages(editPaymentSchema(TODAY), values)).toEqual(edit);
  });
});

describe('bodies', () => {
  it('sends the picked rows whole in picking order, and none with a different amount', () => {
    const picked = { ...VALID, price: 500, selectedInstallments: [{ installmentNo: 3, remainingAmount: 250 }, ROW] };
    expect(createPaymentBody(1, picked, false)).toEqual({
      registration_id: 7, payment_method_id: 1, transaction_date: TODAY, payment_note: 'Taksit', expiration_date: '',
      bank_id: null, cash_id: 'K-00001', price: 500, selectedInstallments: picked.selectedInstallments, differentPrice: false,
      invoicePermission: false, deduct_from_installment: false, payment_id: 1,
    });
    const different = createPaymentBody(1, { ...picked, differentPrice: true, expiration_date: '2027-01-01' }, true);
    expect([different.selectedInstallments, different.expiration_date, different.invoicePermission]).toEqual([[], '', true]);
  });

  it('edits the record as loaded, the amount only when changed', () => {
    const row: Payment = {
      id: 5, registration: { name_lastname: 'Ali' }, payment_method_id: 1, price: '250.50', payment_note: 'Eski',
      transaction_date: '2026-12-01 00:00:00', expiration_date: null, cash_id: 'K-00001', bank_id: null, is_transfered: false,
    };
    const initial = editValuesOf(row, METHODS);
    expect(initial).toMatchObject({ transaction_date: '2026-12-01', expiration_date: '', price: 250.5, is_cash: true, is_bank: false });
    const moved = { ...withMethod(initial, METHODS[1]), bank_id: 'B-00001', payment_note: 'Yeni' };
    const body = editPaymentBody(2, row, moved, METHODS);
    expect(body).toEqual({ ...row, payment_method_id: 3, payment_note: 'Yeni', transaction_date: '2026-12-01', expiration_date: '', bank_id: 'B-00001', cash_id: null, payment_id: 2 });
    expect(body.price).toBe('250.50');
    expect(editPaymentBody(2, row, { ...moved, price: 300 }, METHODS).price).toBe(300);
  });

  it('bulk method change sends only the account its method needs', () => {
    const values = { payment_method_id: 3, bank_id: 'B-1', cash_id: 'K-1', is_bank: true, is_cash: false };
    expect(bulkMethodBody(1, [4, 5], values)).toEqual({ ids: [4, 5], payment_method_id: 3, bank_id: 'B-1', cash_id: null, payment_id: 1 });
  });

  it.each([
    [3, 5, 3], ['4', 5, 4], ['0', 5, 5], [0, 5, 5], [undefined, 5, 5], ['', 5, 5], ['abc', 5, 5], [null, 2, 2],
  ])('a reported count of %j for %i rows counts %i', (reported, selected, count) => {
    expect(bulkCount(reported, selected)).toBe(count);
  });
});
