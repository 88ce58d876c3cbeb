import { describe, expect, it } from 'vitest';
import type { Registration } from './api';
import {
  BLANK_REGISTRATION, convertClassOf, definiteBody, definiteSchema, formValuesOf, preRegistrationBody, preRegistrationSchema,
  seedOf, suggestionName, type DefiniteFormValues,
} from './forms';

type Issues = { success: boolean; error?: { issues: { path: PropertyKey[]; message: string }[] } };
/** The first message of each field, by field. */
const messages = (result: Issues) => {
  const out: Record<string, string> = {};
  for (const issue of result.error?.issues ?? []) out[String(issue.path[0])] ??= issue.message;
  return out;
};

const record: Registration = {
  id: 41, registration_application_id: 1, identity: '12345678901', name_lastname: 'Ali Veli', date_of_birth: '2010-05-04 00:00:00',
  email: 'ali@ornek.com', phone: '5321234567', scholl: '', parent_identity: '', parent_name_lastname: 'Ayşe Veli', parent_phone: null,
  parent_email: '', address: 'Kadıköy, İstanbul', active_period: 3, period: { name: '2025-2026', is_active: true }, class: 2,
  classes: { name: '10. Sınıf' }, class_branch: 5, classes_branch: { name: '10-A' }, registration_fee: 45000,
  payment_method: { id: 2, name: 'Nakit' }, payment_installment: 4, registration_installment: { number_of_installments: 10 },
  monthly_date: 15, installment_maturity_range: 1, first_installment_date: null, created_at: '2025-09-01T08:30:00', notes: 'not',
  account_info: null, notification_permission: true,
};

const valid: DefiniteFormValues = {
  active_period: 3, scholl: '', identity: '12345678901', name_lastname: 'Ali Veli', date_of_birth: '2010-05-04', email: 'ali@ornek.com',
  phone: '5321234567', class: 2, class_branch: 5, parent_identity: '', parent_name_lastname: '', parent_phone: '', parent_email: '',
  registration_fee: 100, address: 'Adres', payment_method: 2, payment_installment: 4, monthly_date: '15', installment_maturity_range: 1,
  first_installment_date: '', created_at: '', notes: '',
};

describe('definite registration validation', () => {
  const schema = definiteSchema({ isAcademy: false, classes: [{ id: 2 }], branches: [{ id: 5 }] });
  it.each([
    ['a valid form', {}, {}],
    ['monthly day 30', { monthly_date: '30' }, { monthly_date: 'Geçersiz gün' }],
    ['monthly day 0', { monthly_date: '0' }, { monthly_date: 'Geçersiz gün' }],
    ['monthly day empty', { monthly_date: '' }, { monthly_date: 'Geçersiz gün' }],
    ['monthly day 29', { monthly_date: '29' }, {}],
    ['parent e-mail with a numeric last label', { parent_email: 'a@b.c1' }, { parent_email: 'Geçersiz veli email adresi girdiniz' }],
    ['parent e-mail fine', { parent_email: 'veli@örnek.com.tr' }, {}],
    ['identity of 10 digits', { identity: '1234567890' }, { identity: 'Minimum 11 karakter girin' }],
    ['identity of 12 digits', { identity: '123456789012' }, { identity: 'Maksimum 11 karakter girin' }],
    ['identity empty', { identity: '' }, { identity: 'T.C Kimlik numarası zorunludur.' }],
    ['name too short', { name_lastname: 'Al' }, { name_lastname: 'Minimum 3 karakter girin' }],
    ['name empty', { name_lastname: '' }, { name_lastname: 'Lütfen adı soyadı belirtin.' }],
    ['name of 51', { name_lastname: 'a'.repeat(51) }, { name_lastname: 'Maksimum 50 karakter girin' }],
    ['e-mail empty', { email: '' }, { email: 'Email adresi zorunludur' }],
    ['e-mail without domain', { email: 'ali@' }, { email: 'Geçersiz email adresi girdiniz' }],
    ['school of 2', { scholl: 'ab' }, { scholl: 'Minimum 3 karakter girin' }],
    ['parent identity of 5', { parent_identity: '12345' }, { parent_identity: 'Minimum 11 karakter girin' }],
    ['parent name of 2', { parent_name_lastname: 'Al' }, { parent_name_lastname: 'Minimum 3 karakter girin' }],
    ['no period, class, branch, method, instalment, range', { active_period: null, class: null, class_branch: null, payment_method: null, payment_installment: null, installment_maturity_range: null }, {
      active_period: 'Lütfen dönem seçin', class: 'Lütfen sınıfını seçin', class_branch: 'Lütfen şube seçin', payment_method: 'Lütfen ödeme yöntemi seçin',
      payment_installment: 'Lütfen taksit seçin', installment_maturity_range: 'Lütfen taksit vade aralığı seçin',
    }],
    ['a class and branch no longer loaded', { class: 9, class_branch: 8 }, { class: 'Lütfen sınıfını seçin', class_branch: 'Lütfen şube seçin' }],
    ['no fee', { registration_fee: null }, { registration_fee: 'Lütfen kayıt ücretini belirtin.' }],
    ['no phone', { phone: '' }, { phone: 'Lütfen geçerli bir telefon numarası girin.' }],
    ['address empty', { address: '' }, { address: 'Lütfen adres bilgisi belirtin.' }],
    ['address of 2', { address: 'ab' }, { address: 'Minimum 3 karakter girin' }],
  ] as const)('%s', (_name, change, expected) => {
    expect(messages(schema.safeParse({ ...valid, ...change }))).toEqual(expected);
  });

  it('checks membership only once the lookups are loaded, and the fee not for academies', () => {
    const loose = definiteSchema({ isAcademy: true });
    expect(messages(loose.safeParse({ ...valid, class: 9, class_branch: 8, registration_fee: null }))).toEqual({});
  });
});

describe('pre-registration form', () => {
  const fields = { identity: '12345678901', name_lastname: 'Ali Veli', date_of_birth: '', email: 'ali@ornek.com', phone: '5321234567', class: 2 };
  it.each([
    ['valid (the birth date unchecked)', {}, {}],
    ['identity of 10', { identity: '1234567890' }, { identity: 'Minimum 11 karakter girin' }],
    ['no class', { class: null }, { class: 'Lütfen sınıfını seçin' }],
    ['e-mail of 51', { email: `${'a'.repeat(40)}@ornek.com.tr` }, { email: 'Maksimum 50 karakter' }],
  ] as const)('%s', (_name, change, expected) => {
    expect(messages(preRegistrationSchema.safeParse({ ...fields, ...change }))).toEqual(expected);
  });

  it('sends the identity as a number, digits of the phone, and the class twice as text', () => {
    expect(preRegistrationBody({ ...fields, phone: '(532) 123-4567' })).toEqual({
      identity: 12345678901, name_lastname: 'Ali Veli', date_of_birth: '', email: 'ali@ornek.com', phone: '5321234567', class: '2', class_branch: 0, classes: '2',
    });
  });
});

describe('the class a pre-registration is converted with', () => {
  const classes = [{ id: 3, name: '9. Sınıf' }, { id: 7, name: 'İLKOKUL' }, { id: 8, name: 'Işık' }];
  const row = (name?: string): Registration => ({ id: 5, classes: name === undefined ? null : { name } });
  it.each([
    ['the detail id wins over the name', row('9. Sınıf'), { class: 7 }, '7'],
    ['a numeric text id from the detail', row(), { class: '3' }, '3'],
    ['no detail id: the class named like the row', row('9. Sınıf'), { class: null }, '3'],
    ['the name folds Turkish case ("ilkokul" is İLKOKUL)', row(' ilkokul '), null, '7'],
    ['"ışık" is Işık, not a dotted i', row('ışık'), undefined, '8'],
    ['no class of that name', row('12. Sınıf'), null, null],
    ['no class on the row', row(), null, null],
  ])('%s', (_name, record, detail, expected) => {
    expect(convertClassOf(record, detail as Registration | null | undefined, classes)).toBe(expected);
  });
});

describe('definite registration dialog: seed and body per mode', () => {
  const none = new Set<never>();

  it('new: the blank record, the fee empty until typed, sent as typed', () => {
    const seed = seedOf('new', record);
    expect(seed).toEqual(BLANK_REGISTRATION);
    const values = formValuesOf('new', seed, false);
    expect(values.registration_fee).toBeNull();
    expect(values.class).toBeNull();
    const typed = { ...values, identity: '12345678901', class: 2, registration_fee: 500, phone: '0532 123 45 67' };
    const body = definiteBody('new', seed, typed, new Set(['identity', 'class', 'registration_fee', 'phone'] as const));
    expect(body).toMatchObject({ identity: 12345678901, class: '2', registration_fee: 500, phone: '5321234567', class_branch: 0, isUpdate: false });
    expect(formValuesOf('new', seed, true).registration_fee).toBe(0);
  });

  it.each([
    ['05', '05'],
    [15, '15'],
    ['0', ''],
    ['gün', ''],
  ])('shows a stored payment day %j as %j', (stored, shown) => {
    expect(formValuesOf('update', seedOf('update', { ...record, monthly_date: stored }), false).monthly_date).toBe(shown);
  });

  it('update: an untouched edit resends the normalised record, nested objects included', () => {
    const seed = seedOf('update', record);
    const body = definiteBody('update', seed, formValuesOf('update', seed, false), none);
    expect(body).toEqual({
      ...record, date_of_birth: '2010-05-04', created_at: '2025-09-01', first_installment_date: null, parent_phone: '', payment_method: 2, isUpdate: true,
    });
  });

  it('convert: a changed field takes its sent form, the rest stays as loaded', () => {
    const seed = seedOf('convert', { ...record, registration_fee: 0, monthly_date: null, payment_method: null });
    expect(seed).toMatchObject({ registration_fee: 0, monthly_date: '', payment_method: 0 });
    const values = formValuesOf('convert', seed, false);
    expect(values).toMatchObject({ registration_fee: 0, monthly_date: '', payment_method: null, class: 2, phone: '5321234567' });
    const body = definiteBody('convert', seed, { ...values, class_branch: 6, parent_identity: 'abc' }, new Set(['class_branch', 'parent_identity'] as const));
    expect(body).toMatchObject({ class_branch: '6', parent_identity: '', class: 2, classes: { name: '10. Sınıf' }, isUpdate: false });
  });

  it('renew: is_renew, isUpdate, the four ids null and an empty fee unless chosen', () => {
    const seed = seedOf('renew', record);
    const values = formValuesOf('renew', seed, false);
    expect(values).toMatchObject({ active_period: null, class: null, class_branch: null, payment_installment: null, registration_fee: null, monthly_date: '', notes: '' });
    const body = definiteBody('renew', seed, values, none);
    expect(body).toMatchObject({
      is_renew: true, isUpdate: true, active_period: null, class: null, class_branch: null, payment_installment: null,
      classes: null, classes_branch: null, period: null, registration_installment: null, registration_fee: '', notes: '', identity: '12345678901',
    });
    const chosen = definiteBody('renew', seed, { ...values, active_period: 4, registration_fee: 50000 }, new Set(['active_period', 'registration_fee'] as const));
    expect(chosen).toMatchObject({ active_period: '4', registration_fee: 50000, class: null });
  });
});

describe('the name an e-mail is suggested from', () => {
  it.each([
    ['untouched: the record\'s name', record, 'name_lastname', false, 'Yazılan', 'Ali Veli'],
    ['untouched, the record holds null: empty', { ...record, parent_name_lastname: null }, 'parent_name_lastname', false, 'Yazılan', ''],
    ['untouched, the record lacks it: the field', { id: 1 }, 'parent_name_lastname', false, 'Yazılan', 'Yazılan'],
    ['touched: the field', record, 'name_lastname', true, 'Yazılan', 'Yazılan'],
    ['no record: the field', null, 'name_lastname', false, 'Yazılan', 'Yazılan'],
  ] as const)('%s', (_name, source, field, touched, current, expected) => {
    expect(suggestionName(source as Registration | null, field, touched, current)).toBe(expected);
  });
});
