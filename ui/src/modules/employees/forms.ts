// The employee, major and personnel-profile forms: their rules with the exact messages and their request bodies.
import { z } from 'zod';
import { buildMultipartBody, type MultipartEntry } from '@/components/app/upload';
import type { Id } from '@/lib/api';
import { isEmailAddress, isValidIban, normalizePhone } from '@/lib/format';
import type { CompanyId } from '@/lib/query';
import type { Employee, Major, Profile, SensitiveProfile } from './api';

const text = (value: unknown): string => (value == null ? '' : String(value));

export interface EmployeeFormValues {
  /** A newly chosen picture; none keeps the stored one. */
  image: File | null;
  name: string;
  surname: string;
  phone: string;
  email: string;
  identity: string;
  job_id: Id | null;
  major_id: Id | null;
  address: string;
  description: string;
}

export const employeeDefaults = (): EmployeeFormValues => ({
  image: null, name: '', surname: '', phone: '', email: '', identity: '', job_id: null, major_id: null, address: '', description: '',
});

/** The loaded record as the form shows it; a major that needs attention starts empty. */
export function employeeValuesOf(row: Employee): EmployeeFormValues {
  return {
    image: null,
    name: text(row.name),
    surname: text(row.surname),
    phone: normalizePhone(row.phone),
    email: text(row.email),
    identity: text(row.identity),
    job_id: row.job_id ?? null,
    major_id: row.major_isactive === false ? null : (row.major_id ?? null),
    address: text(row.address),
    description: text(row.description),
  };
}

const issue = (ctx: z.RefinementCtx, path: string, message: string) => ctx.addIssue({ code: 'custom', path: [path], message });

export const employeeSchema = z
  .custom<EmployeeFormValues>((value) => typeof value === 'object' && value !== null)
  .superRefine((v, ctx) => {
    const lengthAtLeast = (field: 'name' | 'surname', missing: string, short: string) => {
      const value = v[field].trim();
      if (value === '') issue(ctx, field, missing);
      else if (value.length < 2) issue(ctx, field, short);
    };
    lengthAtLeast('name', 'Lütfen personel adını belirtin.', 'Personel adını en az 2 karakter belirtin.');
    lengthAtLeast('surname', 'Lütfen personel soyadını belirtin.', 'Personel soyadını en az 2 karakter belirtin.');
    const phone = normalizePhone(v.phone);
    if (phone === '') issue(ctx, 'phone', 'Telefon numarasını belirtmeniz gerekmektedir.');
    else if (phone.length !== 10) issue(ctx, 'phone', 'Lütfen geçerli bir telefon numarası belirtin.');
    if (v.email.trim() === '') issue(ctx, 'email', 'Lütfen geçerli bir e-posta adresi belirtin');
    else if (!isEmailAddress(v.email.trim())) issue(ctx, 'email', 'Lütfen geçerli bir e-posta adresi belirtin.');
    const identity = v.identity.trim();
    if (identity === '') issue(ctx, 'identity', 'Lütfen personel TC kimlik numarasını belirtin.');
    else if (!/^\d{11}$/.test(identity)) issue(ctx, 'identity', 'Personel TC kimlik numarasını 11 karakter belirtin.');
    if (v.job_id == null || v.job_id === '') issue(ctx, 'job_id', 'Meslek seçimi zorunludur.');
    if (v.major_id == null || v.major_id === '') issue(ctx, 'major_id', 'Branş seçimi zorunludur.');
    const address = v.address.trim();
    if (address !== '' && address.length < 2) issue(ctx, 'address', 'Adresi en az 2 karakter belirtin.');
  });

/**
 * The create or update body. The picture goes only when one was chosen (the service keeps the stored one
 * otherwise); the phone travels as its 10 digits, and on update the stored phone goes back unless it was edited.
 */
export function employeeBody(
  companyId: CompanyId,
  values: EmployeeFormValues,
  edit?: { record: Employee; phoneEdited: boolean },
): FormData {
  const phone = edit && !edit.phoneEdited ? text(edit.record.phone) : String(Number(normalizePhone(values.phone)));
  const entries: MultipartEntry[] = [
    ...(values.image ? [['image', values.image] as const] : []),
    ...(edit ? [['id', edit.record.id] as const, ['company_id', companyId] as const] : []),
    ['address', values.address.trim()],
    ['description', values.description.trim()],
    ['email', values.email.trim()],
    ['job_id', values.job_id ?? ''],
    ['major_id', values.major_id ?? ''],
    ['name', values.name.trim()],
    ['surname', values.surname.trim()],
    ['phone', phone],
    ['identity', values.identity.trim()],
  ];
  return buildMultipartBody(entries);
}

export interface MajorFormValues { name: string; description: string }

export const majorValuesOf = (row: Major | null): MajorFormValues => ({ name: text(row?.name), description: text(row?.description) });

export const majorSchema = z.object({
  name: z.string().trim().min(1, 'Lütfen branş adını belirtin.').min(2, 'Branş adını en az 2 karakter belirtin.'),
  description: z.string(),
});

export function majorBody(companyId: CompanyId, values: MajorFormValues, id?: Id): FormData {
  return buildMultipartBody([
    ...(id != null ? [['id', id] as const] : []),
    ['company_id', companyId],
    ['name', values.name.trim()],
    ['description', values.description.trim()],
  ]);
}

// --- the personnel profile ------------------------------------------------------------------------------------------

export interface ProfileFormValues {
  contract_type: string | null;
  annual_leave_days: number | null;
  start_date: string;
  probation_end_date: string;
  end_date: string;
  birth_date: string;
  sgk_number: string;
  iban: string;
  emergency_contact_name: string;
  emergency_contact_phone: string;
  emergency_contact_relation: string;
  education_level: string | null;
  graduation_year: string;
  school: string;
  department: string;
  certificates: string[];
}

/** The profile as the sheet shows it; SGK and IBAN come only from a loaded sensitive profile. */
export function profileValuesOf(profile: Profile, sensitive: SensitiveProfile | null): ProfileFormValues {
  return {
    contract_type: profile.contract_type ?? null,
    annual_leave_days: profile.annual_leave_days ?? null,
    start_date: text(profile.start_date),
    probation_end_date: text(profile.probation_end_date),
    end_date: text(profile.end_date),
    birth_date: text(profile.birth_date),
    sgk_number: text(sensitive?.sgk_number),
    iban: text(sensitive?.iban),
    emergency_contact_name: text(profile.emergency_contact_name),
    emergency_contact_phone: normalizePhone(profile.emergency_contact_phone),
    emergency_contact_relation: text(profile.emergency_contact_relation),
    education_level: profile.education_level ?? null,
    graduation_year: text(profile.graduation_year),
    school: text(profile.school),
    department: text(profile.department),
    certificates: [...(profile.certificates ?? [])],
  };
}

/** IBAN as sent: no spaces, capitals; 2 characters or fewer (a bare "TR") count as none. */
export function compactIban(value: string): string {
  const compact = value.replace(/\s/g, '').toUpperCase();
  return compact.length <= 2 ? '' : compact;
}

const tooLong = (ctx: z.RefinementCtx, v: ProfileFormValues, field: keyof ProfileFormValues, max: number, message: string) => {
  if (text(v[field]).trim().length > max) issue(ctx, field, message);
};

/** `sensitiveLoaded`: SGK and IBAN are checked (and sent) only then. */
export const profileSchema = (sensitiveLoaded: boolean) =>
  z
    .custom<ProfileFormValues>((value) => typeof value === 'object' && value !== null)
    .superRefine((v, ctx) => {
      if (v.end_date && v.start_date && v.end_date < v.start_date) {
        issue(ctx, 'end_date', 'İşten çıkış tarihi işe giriş tarihinden önce olamaz.');
      }
      if (v.probation_end_date && v.start_date && v.probation_end_date < v.start_date) {
        issue(ctx, 'probation_end_date', 'Deneme süresi sonu işe giriş tarihinden önce olamaz.');
      }
      if (v.annual_leave_days != null && (v.annual_leave_days < 0 || v.annual_leave_days > 365)) {
        issue(ctx, 'annual_leave_days', 'Yıllık izin hakkı 0 ile 365 gün arasında olmalıdır.');
      }
      if (sensitiveLoaded) {
        if (v.sgk_number !== '' && !/^\d{1,26}$/.test(v.sgk_number)) issue(ctx, 'sgk_number', 'SGK sicil no yalnızca rakamlardan oluşmalıdır.');
        const iban = compactIban(v.iban);
        if (iban !== '' && !isValidIban(iban)) issue(ctx, 'iban', 'Lütfen geçerli bir IBAN belirtin.');
      }
      tooLong(ctx, v, 'emergency_contact_name', 120, 'Ad en fazla 120 karakter olabilir.');
      tooLong(ctx, v, 'emergency_contact_relation', 60, 'Yakınlık en fazla 60 karakter olabilir.');
      tooLong(ctx, v, 'school', 160, 'Okul en fazla 160 karakter olabilir.');
      tooLong(ctx, v, 'department', 160, 'Bölüm en fazla 160 karakter olabilir.');
      const phone = normalizePhone(v.emergency_contact_phone);
      if (phone !== '' && phone.length !== 10) issue(ctx, 'emergency_contact_phone', 'Lütfen geçerli bir telefon numarası belirtin.');
      if (v.graduation_year !== '' && !/^\d{4}$/.test(v.graduation_year)) issue(ctx, 'graduation_year', 'Mezuniyet yılı 4 haneli olmalıdır.');
    });

const orNull = (value: string): string | null => (value.trim() === '' ? null : value.trim());

/** The save body: empty texts as null; SGK number and IBAN only when the sensitive profile was loaded. */
export function profileBody(companyId: CompanyId, employeeId: Id, v: ProfileFormValues, sensitiveLoaded: boolean) {
  const body: Record<string, unknown> = {
    company_id: companyId,
    employee_id: employeeId,
    contract_type: v.contract_type || null,
    annual_leave_days: v.annual_leave_days,
    start_date: orNull(v.start_date),
    probation_end_date: orNull(v.probation_end_date),
    end_date: orNull(v.end_date),
    birth_date: orNull(v.birth_date),
    emergency_contact_name: orNull(v.emergency_contact_name),
    emergency_contact_phone: orNull(normalizePhone(v.emergency_contact_phone)),
    emergency_contact_relation: orNull(v.emergency_contact_relation),
    education_level: v.education_level || null,
    graduation_year: orNull(v.graduation_year),
    school: orNull(v.school),
    department: orNull(v.department),
    certificates: v.certificates,
  };
  if (sensitiveLoaded) {
    body.sgk_number = orNull(v.sgk_number);
    body.iban = orNull(compactIban(v.iban));
  }
  return body;
}

/** A certificate typed and confirmed with Enter: trimmed, kept once (case folded the Turkish way). */
export function addCertificate(list: readonly string[], typed: string): string[] {
  const value = typed.trim();
  if (value === '' || list.some((item) => item.toLocaleLowerCase('tr-TR') === value.toLocaleLowerCase('tr-TR'))) return [...list];
  return [...list, value];
}
