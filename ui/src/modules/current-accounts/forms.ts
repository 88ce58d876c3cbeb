// Current accounts and their activities: the rules with their exact messages, and record → values → body.
import { z } from 'zod';
import type { Id } from '@/lib/api';
import { isEmailAddress, kurusToNumber, normalizePhone, toKurus } from '@/lib/format';
import { bankOrCashOf } from '@/lib/lookups';
import type { CompanyId } from '@/lib/query';

type Row = Record<string, unknown>;

export interface CurrentAccount {
  id: Id;
  unique_id?: string;
  is_company?: boolean | number | null;
  name?: string;
  surname?: string;
  company_name?: string;
  tax_office?: string;
  tax_number?: string | number;
  identity?: string | number;
  phone?: string | number;
  email?: string;
  address?: string;
  description?: string;
  bakiye?: number | string;
  [field: string]: unknown;
}

export interface Activity {
  id: Id;
  account_id?: string;
  type?: 'Gelir' | 'Gider' | string;
  method_id?: number | string | null;
  method_name?: string;
  bank_id?: string | null;
  cash_id?: string | null;
  description?: string;
  price?: number | string;
  transaction_date?: string;
  expiration_date?: string | null;
  [field: string]: unknown;
}

const text = (value: unknown): string => (value == null ? '' : String(value).trim());
const digits = (value: unknown): string => text(value).replace(/\D/g, '');

export const isCorporate = (row: Pick<CurrentAccount, 'is_company'>) => row.is_company === true || row.is_company === 1;

/** The company's name for a corporate account, else name and surname. */
export const displayName = (row: CurrentAccount): string =>
  isCorporate(row) ? text(row.company_name) : [text(row.name), text(row.surname)].filter(Boolean).join(' ');

export type LinkKind = 'student' | 'employee';

export function linkOf(row: Pick<CurrentAccount, 'unique_id'>): LinkKind | null {
  const id = text(row.unique_id);
  return id.startsWith('S') ? 'student' : id.startsWith('P') ? 'employee' : null;
}

const LINK_LABELS: Record<LinkKind, string> = { student: 'Öğrenci', employee: 'Personel' };
export const linkLabel = (row: Pick<CurrentAccount, 'unique_id'>): string => {
  const link = linkOf(row);
  return link ? LINK_LABELS[link] : '';
};

/** The service's "Bakiye": what the account is owed less what it owes, with the arrow of its sign. */
export function balanceOf(gelir: unknown, gider: unknown): { value: number; up: boolean } {
  const kurus = (toKurus(gelir ?? 0) ?? 0) - (toKurus(gider ?? 0) ?? 0);
  return { value: kurusToNumber(kurus), up: kurus > 0 };
}

// --- the account form ------------------------------------------------------------------------

export type AccountKindValue = 'Personal' | 'Corporate';
export type LinkChoice = 'employee' | 'student' | 'other';

export interface AccountFormValues {
  isCompany: AccountKindValue;
  link: LinkChoice;
  /** The linked student's or employee's `unique_id`. */
  linked: string | null;
  name: string;
  surname: string;
  company_name: string;
  identity: string;
  tax_office: string;
  tax_number: string;
  phone: string;
  email: string;
  address: string;
  description: string;
  /** The linked record's phone and identity exactly as stored. */
  remembered: { phone: unknown; identity: unknown } | null;
}

const EMPTY_FIELDS = {
  linked: null, name: '', surname: '', company_name: '', identity: '', tax_office: '', tax_number: '', phone: '', email: '',
  address: '', description: '', remembered: null,
} as const;

export const individualDefaults = (link: LinkChoice = 'other'): AccountFormValues => ({ ...EMPTY_FIELDS, isCompany: 'Personal', link });
export const corporateDefaults = (): AccountFormValues => ({ ...EMPTY_FIELDS, isCompany: 'Corporate', link: 'other' });

/** A linked person's full name: the last word is the surname, the words before it the name. */
export function splitFullName(full: unknown): { name: string; surname: string } {
  const words = text(full).split(/\s+/).filter(Boolean);
  if (words.length < 2) return { name: words[0] ?? '', surname: '' };
  return { name: words.slice(0, -1).join(' '), surname: words[words.length - 1]! };
}

/** The form filled from the picked student or employee; its data belongs to that record. */
export function linkedValues(link: LinkKind, record: Row): AccountFormValues {
  const uniqueId = text(record.unique_id);
  const names = link === 'student' ? splitFullName(record.name_lastname) : { name: text(record.name), surname: text(record.surname) };
  const source = link === 'student' ? 'öğrenci' : 'personel';
  return {
    ...individualDefaults(link),
    linked: uniqueId,
    ...names,
    phone: normalizePhone(record.phone),
    email: text(record.email),
    // The staff register lists only a masked identity; the service takes the whole one from the employee.
    identity: link === 'employee' ? text(record.identity_masked) : digits(record.identity),
    address: text(record.address),
    description: `${uniqueId} ID numaralı ${source} kaydından otomatik oluşturulmuştur.`,
    remembered: { phone: record.phone ?? '', identity: link === 'employee' ? '' : (record.identity ?? '') },
  };
}

const MESSAGES = {
  phone: ['Telefon numarasını belirtmeniz gerekmektedir.', 'Lütfen geçerli bir telefon numarası belirtin.'],
  email: ['Lütfen geçerli bir e-posta adresi belirtin', 'Lütfen geçerli bir e-posta adresi belirtin.'],
  address: ['Lütfen bir cari hesap adresi belirtin', 'Adresi en az 2 karakter belirtin.'],
  name: ['Lütfen cari hesap adını belirtin.', 'Cari hesap adını en az 2 karakter belirtin.'],
  surname: ['Lütfen cari hesap soyadını belirtin.', 'Cari hesap soyadını en az 2 karakter belirtin.'],
  identity: ['Lütfen cari hesap TC kimlik numarasını belirtin.', 'Cari hesap TC kimlik numarasını 11 karakter belirtin.'],
  company_name: ['Lütfen cari hesap adını belirtin.', 'Cari hesap adını en az 2 karakter belirtin.'],
  tax_office: ['Lütfen cari hesap vergi dairesini belirtin.', 'Cari hesap vergi dairesini en az 2 karakter belirtin.'],
  tax_number: ['Lütfen cari hesap vergi numarasını belirtin.', 'Cari hesap vergi numarasını 10 karakter belirtin.'],
} as const;

type Checked = keyof typeof MESSAGES;

export const accountSchema = z
  .custom<AccountFormValues>((value) => typeof value === 'object' && value !== null)
  .superRefine((values, ctx) => {
    const check = (field: Checked, ok: (value: string) => boolean) => {
      const value = text(values[field]);
      const [missing, wrong] = MESSAGES[field];
      if (value === '') ctx.addIssue({ code: 'custom', path: [field], message: missing });
      else if (!ok(value)) ctx.addIssue({ code: 'custom', path: [field], message: wrong });
    };
    const atLeast = (n: number) => (value: string) => value.length >= n;
    check('phone', atLeast(10));
    check('email', isEmailAddress);
    check('address', atLeast(2));
    if (values.isCompany === 'Corporate') {
      check('company_name', atLeast(2));
      check('tax_office', atLeast(2));
      check('tax_number', (value) => /^\d{10}$/.test(value));
    } else {
      check('name', atLeast(2));
      check('surname', atLeast(2));
      if (!(values.link === 'employee' && values.linked)) check('identity', (value) => /^\d{11}$/.test(value));
    }
  });

const phoneNumber = (value: string) => (value === '' ? '' : Number(digits(value)));

export function createAccountBody(companyId: CompanyId, values: AccountFormValues) {
  const corporate = values.isCompany === 'Corporate';
  const linked = !corporate && values.link !== 'other' && values.linked ? values.linked : '';
  const remembered = linked ? values.remembered : null;
  return {
    isCompany: values.isCompany,
    unique_id: linked,
    name: corporate ? '' : values.name,
    surname: corporate ? '' : values.surname,
    company_name: corporate ? values.company_name : '',
    // Identity and tax numbers stay digit texts, so a leading zero survives.
    identity: remembered ? remembered.identity : corporate ? '' : digits(values.identity),
    tax_office: corporate ? values.tax_office : '',
    tax_number: corporate ? digits(values.tax_number) : '',
    phone: remembered ? remembered.phone : phoneNumber(values.phone),
    email: values.email,
    address: values.address,
    description: values.description,
    is_company: corporate,
    company_id: companyId,
  };
}

export function accountValuesOf(row: CurrentAccount): AccountFormValues {
  return {
    ...EMPTY_FIELDS,
    isCompany: isCorporate(row) ? 'Corporate' : 'Personal',
    link: 'other',
    name: text(row.name),
    surname: text(row.surname),
    company_name: text(row.company_name),
    identity: text(row.identity),
    tax_office: text(row.tax_office),
    tax_number: text(row.tax_number),
    phone: normalizePhone(row.phone),
    email: text(row.email),
    address: text(row.address),
    description: text(row.description),
  };
}

const UPDATED = ['name', 'surname', 'company_name', 'identity', 'tax_office', 'tax_number', 'phone', 'email', 'address', 'description'] as const;

/** The row with each field the user changed replaced; the phone travels as its digits. */
export function updateAccountBody(companyId: CompanyId, row: CurrentAccount, values: AccountFormValues, changed: ReadonlySet<string>) {
  const fields = Object.fromEntries(
    UPDATED.map((field) => {
      if (!changed.has(field)) return [field, row[field] ?? ''];
      const typed = values[field];
      if (field === 'phone') return [field, phoneNumber(typed)];
      return [field, field === 'identity' || field === 'tax_number' ? digits(typed) : typed];
    }),
  );
  return { isCompany: isCorporate(row) ? 'Corporate' : 'Personal', ...fields, id: row.id, company_id: companyId };
}

// --- activities ------------------------------------------------------------------------------

/** The deferred method, whose activities carry a due date. */
export const DEFERRED_METHOD = 9;

export type ActivityKind = 'payment' | 'collection' | 'credit' | 'debit';

export interface ActivityKindSpec {
  menu: string;
  title: string;
  type: 'Gelir' | 'Gider';
  call: 'create' | 'payee-debit';
  description: string;
  success: string;
}

export const ACTIVITY_KINDS: Record<ActivityKind, ActivityKindSpec> = {
  payment: {
    menu: 'Ödeme Yap', title: 'Ödeme Oluştur', type: 'Gelir', call: 'create', description: '',
    success: 'Cari hesap için ödeme yapma işlemi başarıyla oluşturuldu.',
  },
  collection: {
    menu: 'Tahsilat Yap', title: 'Tahsilat Oluştur', type: 'Gider', call: 'create', description: '',
    success: 'Cari hesap için tahsilat yapma işlemi başarıyla oluşturuldu.',
  },
  credit: {
    menu: 'Cariyi Alacaklandır', title: 'Cariyi Alacaklandır', type: 'Gelir', call: 'payee-debit',
    description: 'Cariyi Alacaklandırma', success: 'Cari alacaklandırma başarıyla tamamlandı.',
  },
  debit: {
    menu: 'Cariyi Borçlandır', title: 'Cariyi Borçlandır', type: 'Gider', call: 'payee-debit',
    description: 'Cariyi Borçlandırma', success: 'Cari borçlandırma başarıyla tamamlandı.',
  },
};

export const ACTIVITY_KIND_ORDER: readonly ActivityKind[] = ['payment', 'collection', 'credit', 'debit'];

/** "Ödeme" for a "Gelir" row, "Tahsilat" for a "Gider" one: the type named from the account's side. */
export const typeNoun = (type: unknown) => (type === 'Gelir' ? 'Ödeme' : 'Tahsilat');
export const editTitle = (row: Activity) => `${typeNoun(row.type)} İşlemleri`;
export const editSuccess = (row: Activity) =>
  `Cari hesap için ${row.type === 'Gelir' ? 'ödeme' : 'tahsilat'} yapma işlemi başarıyla güncellendi.`;

export interface ActivityFormValues {
  price: number | null;
  transaction_date: string;
  method_id: number | null;
  is_bank: boolean;
  is_cash: boolean;
  bank_id: string | null;
  cash_id: string | null;
  expiration_date: string;
  description: string;
}

export const activitySchema = (today: string) =>
  z
    .custom<ActivityFormValues>((value) => typeof value === 'object' && value !== null)
    .superRefine((values, ctx) => {
      const issue = (path: keyof ActivityFormValues, message: string) => ctx.addIssue({ code: 'custom', path: [path], message });
      if (values.price === null || (toKurus(values.price) ?? 0) <= 0) issue('price', 'İşlem tutarını belirtmeniz gerekmektedir.');
      if (!values.transaction_date) issue('transaction_date', 'İşlem tarihini belirtmeniz gerekmektedir.');
      else if (values.transaction_date > today) issue('transaction_date', 'Bugünkü tarihten sonra bir tarih seçilemez.');
      if (values.method_id === null) issue('method_id', 'Ödeme yöntemi belirtin.');
      // The account the method asks for by its flags; a method with neither needs none.
      if (values.is_cash && !values.cash_id) issue('cash_id', 'Lütfen kasa seçiniz.');
      if (values.is_bank && !values.bank_id) issue('bank_id', 'Lütfen banka seçiniz.');
    });

export const activityDefaults = (kind: ActivityKind): ActivityFormValues => ({
  price: null, transaction_date: '', method_id: null, is_bank: false, is_cash: false, bank_id: null, cash_id: null,
  expiration_date: '', description: ACTIVITY_KINDS[kind].description,
});

/** Choosing a method takes its flags and clears the cash box, the bank account and the due date. */
export function withMethod(values: ActivityFormValues, method: Row | null | undefined): ActivityFormValues {
  const kind = bankOrCashOf(method);
  const id = method?.id;
  return {
    ...values,
    method_id: typeof id === 'number' ? id : id == null || id === '' ? null : Number(id),
    is_bank: kind === 'bank',
    is_cash: kind === 'cash',
    bank_id: null,
    cash_id: null,
    expiration_date: '',
  };
}

const orEmpty = (value: string | null | undefined) => value ?? '';

export function createActivityBody(kind: ActivityKind, account: CurrentAccount, values: ActivityFormValues) {
  return {
    type: ACTIVITY_KINDS[kind].type,
    method_id: values.method_id,
    bank_id: orEmpty(values.bank_id),
    cash_id: orEmpty(values.cash_id),
    description: values.description,
    price: values.price,
    transaction_date: values.transaction_date,
    expiration_date: values.method_id === DEFERRED_METHOD ? values.expiration_date : '',
    account_id: account.unique_id ?? '',
  };
}

export function activityValuesOf(row: Activity, methods: readonly Row[]): ActivityFormValues {
  const methodId = row.method_id == null || row.method_id === '' ? null : Number(row.method_id);
  const kind = bankOrCashOf(methods.find((method) => Number(method.id) === methodId));
  return {
    price: row.price == null || row.price === '' ? null : Number(row.price),
    transaction_date: text(row.transaction_date).slice(0, 10),
    method_id: methodId,
    is_bank: kind === 'bank',
    is_cash: kind === 'cash',
    bank_id: row.bank_id || null,
    cash_id: row.cash_id || null,
    expiration_date: text(row.expiration_date).slice(0, 10),
    description: text(row.description),
  };
}

const EDITED = ['method_id', 'bank_id', 'cash_id', 'expiration_date', 'description', 'price', 'transaction_date'] as const;

/**
 * The edit sheet's body, or null when no field changed. A changed method counts as a change of the cash box,
 * the bank account and the due date too; empty account fields travel as the empty string.
 */
export function editActivityBody(row: Activity, values: ActivityFormValues, dirty: ReadonlySet<string>) {
  const changed = new Set([...dirty].filter((field) => (EDITED as readonly string[]).includes(field)));
  if (changed.size === 0) return null;
  if (changed.has('method_id')) ['bank_id', 'cash_id', 'expiration_date'].forEach((field) => changed.add(field));
  const pick = (field: (typeof EDITED)[number]) => (changed.has(field) ? values[field] : row[field]);
  return {
    type: row.type,
    method_id: pick('method_id'),
    bank_id: orEmpty(pick('bank_id') as string | null),
    cash_id: orEmpty(pick('cash_id') as string | null),
    expiration_date: orEmpty(pick('expiration_date') as string | null),
    description: pick('description') ?? '',
    price: pick('price'),
    transaction_date: pick('transaction_date'),
    id: row.id,
    account_id: row.account_id,
  };
}
