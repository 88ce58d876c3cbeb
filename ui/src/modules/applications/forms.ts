// Registration forms: validation with the service's messages, and what each form sends.
import { z } from 'zod';
import { isEmailAddress, normalizePhone, toApiDate } from '@/lib/format';
import type { Id } from '@/lib/api';
import type { PreRegistrationFields, Registration } from './api';

const identityRule = z
  .string()
  .min(1, 'T.C Kimlik numarası zorunludur.')
  .min(11, 'Minimum 11 karakter girin')
  .max(11, 'Maksimum 11 karakter girin');

const nameRule = z
  .string()
  .trim()
  .min(1, 'Lütfen adı soyadı belirtin.')
  .min(3, 'Minimum 3 karakter girin')
  .max(50, 'Maksimum 50 karakter girin');

const emailRule = z
  .string()
  .trim()
  .min(1, 'Email adresi zorunludur')
  .refine(isEmailAddress, 'Geçersiz email adresi girdiniz')
  .min(3, 'Minimum 3 karakter')
  .max(50, 'Maksimum 50 karakter');

const phoneRule = z.string().min(1, 'Lütfen geçerli bir telefon numarası girin.');

/** Empty, or within the rule. */
const optional = <T extends z.ZodType<string>>(rule: T) => z.union([z.literal(''), rule]);
const lengthBetween = (min: number, max: number, minMessage: string, maxMessage: string) =>
  z.string().min(min, minMessage).max(max, maxMessage);

const chosen = (message: string) => z.number({ error: message }).int({ error: message });

// --- pre-registration --------------------------------------------------------

export const preRegistrationSchema = z.object({
  identity: identityRule,
  name_lastname: nameRule,
  date_of_birth: z.string(),
  email: emailRule,
  phone: phoneRule,
  class: chosen('Lütfen sınıfını seçin'),
});

export const EMPTY_PRE_REGISTRATION: PreRegistrationFields = {
  identity: '', name_lastname: '', date_of_birth: '', email: '', phone: '', class: null,
};

/** The digits as a number; the empty string when the text is not one. */
export const identityNumber = (text: unknown): number | '' => {
  const value = String(text ?? '').trim();
  return /^\d+$/.test(value) ? Number(value) : '';
};

export function preRegistrationBody(fields: PreRegistrationFields) {
  const classId = fields.class == null ? '' : String(fields.class);
  return {
    identity: identityNumber(fields.identity),
    name_lastname: fields.name_lastname,
    date_of_birth: fields.date_of_birth,
    email: fields.email,
    phone: normalizePhone(fields.phone),
    class: classId,
    class_branch: 0,
    classes: classId,
  };
}

export const preRegistrationSuccess = (fields: { identity?: unknown; name_lastname?: unknown }) =>
  `${String(fields.identity ?? '')} numaralı ${String(fields.name_lastname ?? '')} kişisi başarıyla ön kaydı yapıldı.`;

// --- definite registration dialog --------------------------------------------

export type DialogMode = 'new' | 'convert' | 'update' | 'renew';

export const DIALOG_TEXTS: Record<DialogMode, { title: string; call: 'create' | 'save'; isUpdate: boolean }> = {
  new: { title: 'Kesin Kayıt Oluştur', call: 'create', isUpdate: false },
  convert: { title: 'Kesin Kayıt Oluştur', call: 'save', isUpdate: false },
  update: { title: 'Kesin Kaydı Düzenle', call: 'save', isUpdate: true },
  renew: { title: 'Kaydı Yenile', call: 'create', isUpdate: true },
};

export const SMS_NOTES: Partial<Record<DialogMode, string>> = {
  new: 'Kayıt oluşturulunca "Telefon Numarası"na yazılan numaraya (veli telefonuna değil), kurumun SMS entegrasyonu üzerinden bilgilendirme SMS\'i gider.',
  convert: 'Kayıt oluşturulunca "Telefon Numarası"na yazılan numaraya (veli telefonuna değil), kurumun SMS entegrasyonu üzerinden bilgilendirme SMS\'i gider.',
  renew: 'Kayıt yenilenince "Telefon Numarası"na yazılan numaraya (veli telefonuna değil), kurumun SMS entegrasyonu üzerinden bilgilendirme SMS\'i gider.',
};

export const MATURITY_RANGES = [
  { value: 1, label: 'Her ay' },
  ...[2, 3, 4, 5, 6].map((n) => ({ value: n, label: `${n} ayda bir` })),
];

const ID_FIELDS = ['active_period', 'class', 'class_branch', 'payment_method', 'payment_installment', 'installment_maturity_range'] as const;
const PHONE_FIELDS = ['phone', 'parent_phone'] as const;
const IDENTITY_FIELDS = ['identity', 'parent_identity'] as const;
const TEXT_FIELDS = [
  'scholl', 'name_lastname', 'date_of_birth', 'email', 'parent_name_lastname', 'parent_email', 'address', 'monthly_date',
  'first_installment_date', 'created_at', 'notes',
] as const;

type IdField = (typeof ID_FIELDS)[number];
type TextField = (typeof TEXT_FIELDS)[number] | (typeof PHONE_FIELDS)[number] | (typeof IDENTITY_FIELDS)[number];

export type DefiniteFormValues = { [K in IdField]: number | null } & { [K in TextField]: string } & {
  registration_fee: number | null;
};
export type DefiniteField = keyof DefiniteFormValues;

export const DEFINITE_FIELDS: readonly DefiniteField[] = [
  ...ID_FIELDS, ...PHONE_FIELDS, ...IDENTITY_FIELDS, ...TEXT_FIELDS, 'registration_fee',
];

/** A new registration: every text empty, ids and the fee 0. */
export const BLANK_REGISTRATION: Registration = {
  scholl: '', identity: '', name_lastname: '', date_of_birth: '', email: '', phone: '', parent_identity: '',
  parent_name_lastname: '', parent_phone: '', parent_email: '', address: '', active_period: '', class: 0,
  class_branch: 0, registration_fee: 0, payment_method: 0, payment_installment: 0, monthly_date: '',
  installment_maturity_range: 0, first_installment_date: '', created_at: '', notes: '',
};

const RENEW_RESETS: Registration = {
  active_period: null, class: null, class_branch: null, classes: null, classes_branch: null, monthly_date: null,
  payment_installment: null, payment_method: null, period: null, registration_installment: null, notes: '',
};

const unset = (value: unknown) => value == null || value === '' || value === 0 || value === false;

/** What the dialog starts from, and what an untouched field sends back. */
export function seedOf(mode: DialogMode, record: Registration | null | undefined): Registration {
  if (mode === 'new' || !record) return { ...BLANK_REGISTRATION };
  const seed: Registration = mode === 'renew' ? { ...record, ...RENEW_RESETS, is_renew: true } : { ...record };
  seed.date_of_birth = toApiDate(seed.date_of_birth);
  for (const field of ['first_installment_date', 'created_at'] as const) {
    seed[field] = unset(seed[field]) ? null : toApiDate(seed[field]);
  }
  if (unset(seed.parent_phone)) seed.parent_phone = '';
  const method = seed.payment_method;
  seed.payment_method = method && typeof method === 'object' ? (method.id ?? 0) : (method ?? 0);
  if (unset(seed.monthly_date)) seed.monthly_date = '';
  // A renewal agrees a new fee, so it stays empty until typed.
  if (mode === 'renew') seed.registration_fee = '';
  else if (unset(seed.registration_fee)) seed.registration_fee = 0;
  return seed;
}

/**
 * The class a pre-registration is converted with: the detail's class id when it has one, else the class whose
 * name equals the list row's (Turkish case folded); none when neither is known.
 */
export function convertClassOf(
  row: Registration,
  detail: Registration | null | undefined,
  classes: ReadonlyArray<Record<string, unknown>>,
): string | null {
  const id = idValue(detail?.class);
  if (id != null) return String(id);
  const name = foldName(typeof row.classes === 'object' ? row.classes?.name : undefined);
  const match = name === '' ? undefined : classes.find((entry) => foldName(entry.name) === name);
  return match && idValue(match.id) != null ? String(match.id) : null;
}
const foldName = (value: unknown) => (typeof value === 'string' ? value.trim().toLocaleLowerCase('tr') : '');

const idValue = (value: unknown): number | null => {
  const n = Number(value);
  return value === '' || value == null || !Number.isFinite(n) || n === 0 ? null : n;
};
const textValue = (value: unknown): string => (value == null ? '' : String(value));

export function formValuesOf(mode: DialogMode, seed: Registration, isAcademy: boolean): DefiniteFormValues {
  const values = {} as Record<DefiniteField, unknown>;
  for (const field of ID_FIELDS) values[field] = idValue(seed[field]);
  for (const field of PHONE_FIELDS) values[field] = textValue(seed[field]).replace(/\D/g, '');
  for (const field of [...IDENTITY_FIELDS, ...TEXT_FIELDS]) values[field] = textValue(seed[field]);
  const day = Number(seed.monthly_date);
  // Kept as the record has it ("05" stays "05"); only a zero or a non-number starts empty.
  values.monthly_date = Number.isFinite(day) && day !== 0 && textValue(seed.monthly_date).trim() !== '' ? textValue(seed.monthly_date).trim() : '';
  const fee = seed.registration_fee;
  values.registration_fee =
    (mode === 'new' && !isAcademy) || fee === '' || fee == null || !Number.isFinite(Number(fee)) ? null : Number(fee);
  return values as DefiniteFormValues;
}

function sentValue(field: DefiniteField, value: unknown): unknown {
  if ((ID_FIELDS as readonly string[]).includes(field)) return value == null ? '' : String(value);
  if ((IDENTITY_FIELDS as readonly string[]).includes(field)) return identityNumber(value);
  if ((PHONE_FIELDS as readonly string[]).includes(field)) return normalizePhone(value);
  if (field === 'registration_fee') return value == null || value === '' ? undefined : Number(value);
  return value;
}

/** The seed with every changed field replaced by its sent form; so an untouched edit resends the record. */
export function definiteBody(
  mode: DialogMode,
  seed: Registration,
  values: DefiniteFormValues,
  changed: ReadonlySet<DefiniteField> | Partial<Record<DefiniteField, unknown>>,
): Registration {
  const isChanged = (field: DefiniteField) => (changed instanceof Set ? changed.has(field) : Boolean((changed as Record<string, unknown>)[field]));
  const body: Registration = { ...seed };
  for (const field of DEFINITE_FIELDS) {
    const value = isChanged(field) ? sentValue(field, values[field]) : seed[field];
    if (value !== undefined || field in seed) (body as Record<string, unknown>)[field] = value;
  }
  body.isUpdate = DIALOG_TEXTS[mode].isUpdate;
  return body;
}

/**
 * The name an e-mail is suggested from: the loaded record's, while the field is untouched and the record holds
 * a text or null there; else what the field holds now.
 */
export function suggestionName(record: Registration | null | undefined, field: 'name_lastname' | 'parent_name_lastname', touched: boolean, current: string): string {
  const stored = record?.[field];
  if (!touched && record && (typeof stored === 'string' || stored === null)) return stored ?? '';
  return current;
}

export const definiteSuccess = (record: { identity?: unknown; name_lastname?: unknown } | null | undefined) =>
  `${String(record?.identity ?? '')} numaralı ${String(record?.name_lastname ?? '')} kişisi başarıyla kesin kaydı yapıldı.`;

export interface DefiniteSchemaContext {
  isAcademy: boolean;
  /** The loaded lookups; membership is checked only once they are here. */
  classes?: readonly { id: Id }[];
  branches?: readonly { id: Id }[];
}

const memberOf = (rows: readonly { id: Id }[] | undefined, value: number | null) =>
  !rows || value == null || rows.some((row) => String(row.id) === String(value));

export function definiteSchema({ isAcademy, classes, branches }: DefiniteSchemaContext) {
  return z.object({
    active_period: chosen('Lütfen dönem seçin'),
    scholl: optional(lengthBetween(3, 50, 'Minimum 3 karakter girin', 'Maksimum 50 karakter girin')),
    identity: identityRule,
    name_lastname: nameRule,
    date_of_birth: z.string(),
    email: emailRule,
    phone: phoneRule,
    class: chosen('Lütfen sınıfını seçin').refine((v) => memberOf(classes, v), 'Lütfen sınıfını seçin'),
    class_branch: chosen('Lütfen şube seçin').refine((v) => memberOf(branches, v), 'Lütfen şube seçin'),
    parent_identity: optional(lengthBetween(11, 11, 'Minimum 11 karakter girin', 'Maksimum 11 karakter girin')),
    parent_name_lastname: optional(lengthBetween(3, 50, 'Minimum 3 karakter girin', 'Maksimum 50 karakter girin')),
    parent_phone: z.string(),
    parent_email: optional(
      z.string().refine(isEmailAddress, 'Geçersiz veli email adresi girdiniz').min(3, 'Minimum 3 karakter').max(50, 'Maksimum 50 karakter'),
    ),
    registration_fee: isAcademy
      ? z.number().nullable()
      : z.number({ error: 'Lütfen kayıt ücretini belirtin.' }),
    address: z.string().trim().min(1, 'Lütfen adres bilgisi belirtin.').min(3, 'Minimum 3 karakter girin'),
    payment_method: chosen('Lütfen ödeme yöntemi seçin'),
    payment_installment: chosen('Lütfen taksit seçin'),
    monthly_date: z.string().refine((v) => /^\d+$/.test(v.trim()) && Number(v) >= 1 && Number(v) <= 29, 'Geçersiz gün'),
    installment_maturity_range: chosen('Lütfen taksit vade aralığı seçin'),
    first_installment_date: z.string(),
    created_at: z.string(),
    notes: z.string(),
  });
}

/** What the day input keeps: digits only, at most two. */
export const dayInput = (text: string) => text.replace(/\D/g, '').slice(0, 2);
/** What an identity input keeps: digits only, at most eleven. */
export const identityInput = (text: string) => text.replace(/\D/g, '').slice(0, 11);
