import { describe, expect, it } from 'vitest';
import { draftDefaults, draftSchema, MESSAGES, recordLabel, seedOf, type DraftValues } from './draft-form';

const now = new Date(2026, 11, 21, 10, 0, 0);
const line = { name: 'Etüt', quantity: 1, unitType: 'C62', unitPrice: 100, vatRate: 20 };
const valid = (change: Partial<DraftValues> = {}): DraftValues => ({
  ...draftDefaults(false, now),
  buyerFirstName: 'Ali',
  buyerLastName: 'Kaya',
  identity: '10000000146',
  invoiceType: 'SATIS',
  lines: [line],
  ...change,
});

function messages(values: DraftValues) {
  const result = draftSchema.safeParse(values);
  return result.success ? {} : Object.fromEntries(result.error.issues.map((i) => [i.path.join('.'), i.message]));
}

describe('the draft form', () => {
  it.each<[string, Partial<DraftValues>, Record<string, string>]>([
    ['valid individual', {}, {}],
    ['identity of 10', { identity: '1000000014' }, { identity: MESSAGES.required }],
    ['no names', { buyerFirstName: '', buyerLastName: ' ' }, { buyerFirstName: MESSAGES.required, buyerLastName: MESSAGES.required }],
    ['corporate without title and a short tax number', { corporate: true, taxNumber: '123' }, { buyerTitle: MESSAGES.required, taxOffice: MESSAGES.required, taxNumber: MESSAGES.required }],
    ['corporate complete', { corporate: true, buyerTitle: 'Moda Ltd.', taxOffice: 'Kadıköy', taxNumber: '1234567890' }, {}],
    ['no invoice type, country or currency', { invoiceType: '', country: '', currency: '' }, { invoiceType: MESSAGES.required, country: MESSAGES.required, currency: MESSAGES.required }],
    ['a bad e-mail', { email: 'ali@' }, { email: MESSAGES.email }],
    ['a plain e-mail', { email: "a.l!i+x@ornek-okul.com.tr" }, {}],
    ['no lines', { lines: [] }, { lines: MESSAGES.lines }],
    ['an empty line', { lines: [{ name: '', quantity: 0, unitType: '', unitPrice: null, vatRate: null }] }, {
      'lines.0.name': MESSAGES.required, 'lines.0.quantity': MESSAGES.positive, 'lines.0.unitType': MESSAGES.required,
      'lines.0.unitPrice': MESSAGES.required, 'lines.0.vatRate': MESSAGES.rate,
    }],
    ['a rate the portal lacks', { lines: [{ ...line, vatRate: 18 }] }, { 'lines.0.vatRate': MESSAGES.rate }],
  ])('%s', (_name, change, expected) => {
    expect(messages(valid(change))).toEqual(expected);
  });

  it('starts each kind fresh: today, the time with seconds, Türkiye, TRY, one line at 20 %', () => {
    expect(draftDefaults(true, now)).toMatchObject({ corporate: true, date: '2026-12-21', time: '10:00:00', country: 'Türkiye', currency: 'TRY', lines: [{ quantity: 0, unitPrice: null, vatRate: 20 }] });
  });

  it('seeds the buyer: the parent’s contact first, phone digits only', () => {
    const student = { id: 1, name_lastname: 'Kaya', identity: '10000000146', email: 'o@x.tr', parent_email: 'v@x.tr', phone: '0 (532) 111 22 33', parent_phone: '' };
    expect(seedOf(student, false)).toEqual({ buyerFirstName: '', buyerLastName: 'Kaya', identity: '10000000146', fullAddress: '', email: 'v@x.tr', phone: '0532111223' });
    const firm = { id: 2, is_company: true, company_name: 'Moda Ltd.', tax_number: '1234567890', tax_office: 'Kadıköy', address: 'Moda', email: 'm@x.tr', phone: '2163334455' };
    expect(seedOf(firm, true)).toEqual({ buyerTitle: 'Moda Ltd.', taxOffice: 'Kadıköy', taxNumber: '1234567890', fullAddress: 'Moda', email: 'm@x.tr', phone: '2163334455' });
    expect(recordLabel({ id: 3, name_lastname: 'Kemal Aydın', is_current_account: true }, false)).toBe('Cari Hesap - Kemal Aydın');
  });
});
