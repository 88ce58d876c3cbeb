// The detail page's pure rules: tabs, the paid share, days, the document filter, names, packages and the branch change.
import { addMonths, format, parseISO } from 'date-fns';
import { z } from 'zod';
import type { Id } from '@/lib/api';
import { formatMoney, toNumber } from '@/lib/format';
import { isBrowserScheme } from '@/platform/address';
import type { DocumentFilter, LessonPackage } from './api';

// --- tabs ----------------------------------------------------------------------

export const DETAIL_TABS = [
  { key: 'detail', title: 'Kayıt Detayları' },
  { key: 'payments', title: 'Ödemeler' },
  { key: 'invoices', title: 'Faturalar' },
  { key: 'notes', title: 'Notlar' },
  { key: 'documents', title: 'Dokümanlar' },
  { key: 'participation-days', title: 'Katılım Günleri' },
  { key: 'exam-analysis', title: 'Sınav Analizi' },
  { key: 'packages', title: 'Paketler' },
] as const;

export type DetailTab = (typeof DETAIL_TABS)[number]['key'];

export const isDetailTab = (name: unknown): name is DetailTab => DETAIL_TABS.some((tab) => tab.key === name);

/** The tabs offered: "Paketler" only to a specialised academy. */
export const visibleTabs = (isAcademy: boolean) => DETAIL_TABS.filter((tab) => tab.key !== 'packages' || isAcademy);

export const detailPath = (tab: DetailTab, id: Id) => `/applications/registration/${tab}/${encodeURIComponent(String(id))}`;

// --- summary -------------------------------------------------------------------

/** A figure of the debt summary; missing or unreadable counts as 0. */
export const amountOf = (value: unknown): number => toNumber(value) ?? 0;

/** The paid share of the summary's own fee, "12.50%"; "0.00%" when nothing is paid or the share is not finite. */
export function paidPercentage(paid: unknown, fee: unknown): string {
  const amount = amountOf(paid);
  if (amount === 0) return '0.00%';
  const share = (amount * 100) / amountOf(fee);
  return Number.isFinite(share) ? `${share.toFixed(2)}%` : '0.00%';
}

// --- participation days ----------------------------------------------------------

export const WEEK_DAYS = [
  { value: 1, label: 'Pazartesi' },
  { value: 2, label: 'Salı' },
  { value: 3, label: 'Çarşamba' },
  { value: 4, label: 'Perşembe' },
  { value: 5, label: 'Cuma' },
  { value: 6, label: 'Cumartesi' },
  { value: 7, label: 'Pazar' },
] as const;

/** The days kept from what the service sent: whole numbers 1 to 7, once each. */
export function participationDays(value: unknown): number[] {
  if (!Array.isArray(value)) return [];
  const days = value.map(Number).filter((day) => Number.isInteger(day) && day >= 1 && day <= 7);
  return [...new Set(days)];
}

// --- documents ---------------------------------------------------------------------

export const directorySegments = (filter: DocumentFilter): string[] => (filter.directory ? filter.directory.split('/') : []);

/** Key by key; absent and empty count alike. */
export function sameFilter(a: DocumentFilter, b: DocumentFilter): boolean {
  const keys = new Set([...Object.keys(a), ...Object.keys(b)] as (keyof DocumentFilter)[]);
  return [...keys].every((key) => (a[key] ?? '') === (b[key] ?? ''));
}

export const rootFilter = (filter: DocumentFilter): DocumentFilter => ({ student_id: filter.student_id });

/** Opening a folder keeps the search. */
export const openFolder = (filter: DocumentFilter, name: string): DocumentFilter => ({
  ...filter,
  directory: filter.directory ? `${filter.directory}/${name}` : name,
});

/** A path link: the path up to and with segment `index`, the search cleared. */
export function segmentFilter(filter: DocumentFilter, index: number): DocumentFilter {
  const { search: _search, ...rest } = filter;
  return { ...rest, directory: directorySegments(filter).slice(0, index + 1).join('/') };
}

export function withSearch(filter: DocumentFilter, search: string): DocumentFilter {
  const { search: _search, ...rest } = filter;
  return search === '' ? rest : { ...rest, search };
}

/** Why a folder name cannot be used, or null: one path segment, never "." or "..". */
export function folderNameProblem(name: string): string | null {
  if (name.trim() === '') return 'Lütfen klasör adını belirtin.';
  if (/[/\\]/.test(name)) return 'Klasör adı "/" ya da "\\" içeremez.';
  if (name.trim() === '.' || name.trim() === '..') return 'Klasör adı "." ya da ".." olamaz.';
  // eslint-disable-next-line no-control-regex
  if (/[\u0000-\u001f\u007f]/.test(name)) return 'Klasör adı kontrol karakteri içeremez.';
  return null;
}

/** An address the system browser may open or the clipboard may take: http(s) only. */
export function documentHref(url: unknown): string | null {
  if (typeof url !== 'string' || url.trim() === '') return null;
  try {
    const parsed = new URL(url.trim());
    return isBrowserScheme(parsed.protocol) ? parsed.href : null;
  } catch {
    return null;
  }
}

const SIZE_UNITS = ['B', 'KB', 'MB', 'GB'] as const;

/** Bytes as "12,5 KB"; a text the service formatted itself is shown as sent. */
export function fileSize(size: unknown): string {
  if (typeof size === 'string') return size.trim() === '' ? '-' : size;
  if (typeof size !== 'number' || !Number.isFinite(size) || size < 0) return '-';
  let value = size;
  let unit = 0;
  while (value >= 1024 && unit < SIZE_UNITS.length - 1) {
    value /= 1024;
    unit += 1;
  }
  const text = unit === 0 ? String(value) : value.toLocaleString('tr-TR', { maximumFractionDigits: 1 });
  return `${text} ${SIZE_UNITS[unit]}`;
}

// --- packages ------------------------------------------------------------------------

export interface PackageValues {
  name: string;
  description: string;
  lesson_count: number | null;
  price: number | null;
  start_date: string;
  end_date: string;
  is_active: boolean;
}

export const monthAfter = (day: string): string => format(addMonths(parseISO(day), 1), 'yyyy-MM-dd');

export const packageDefaults = (today: string): PackageValues => ({
  name: '', description: '', lesson_count: 1, price: 0, start_date: today, end_date: monthAfter(today), is_active: true,
});

const lessonsOf = (row: LessonPackage) => toNumber(row.lesson_count) ?? 1;
const priceOf = (row: LessonPackage) => toNumber(row.price) ?? 0;

/** The edited row's values; missing lessons count as 1, price as 0, dates as today and a month later. */
export function packageValuesOf(row: LessonPackage, today: string): PackageValues {
  const start = row.start_date || today;
  return {
    name: row.name ?? '',
    description: row.description ?? '',
    lesson_count: lessonsOf(row),
    price: priceOf(row),
    start_date: start,
    end_date: row.end_date || monthAfter(today),
    is_active: row.is_active !== false,
  };
}

export const packageSchema = z
  .object({
    name: z.string().trim().min(1, 'Paket adı gereklidir.').min(2, 'Paket adı en az 2 karakter olmalıdır.'),
    description: z.string(),
    lesson_count: z
      .number({ error: 'Ders hakkı gereklidir.' })
      .int({ error: 'Ders hakkı tam sayı olmalıdır.' })
      .min(1, 'Ders hakkı en az 1 olmalıdır.'),
    price: z.number({ error: 'Paket ücreti gereklidir.' }).min(0, 'Paket ücreti negatif olamaz.'),
    start_date: z.string().min(1, 'Başlangıç tarihi gereklidir.'),
    end_date: z.string().min(1, 'Bitiş tarihi gereklidir.'),
    is_active: z.boolean(),
  })
  .refine((v) => !v.start_date || !v.end_date || v.end_date >= v.start_date, {
    path: ['end_date'],
    message: 'Bitiş tarihi başlangıç tarihinden sonra olmalıdır.',
  });

/** "Ders başı ücret: …" while both figures are above 0. */
export function perLessonHint(price: unknown, lessons: unknown): string | null {
  const amount = toNumber(price) ?? 0;
  const count = toNumber(lessons) ?? 0;
  return amount > 0 && count > 0 ? `Ders başı ücret: ${formatMoney(amount / count)}` : null;
}

export function createPackageBody(values: PackageValues, studentId: Id) {
  return {
    name: values.name,
    description: values.description,
    lesson_count: values.lesson_count,
    price: values.price,
    start_date: values.start_date,
    end_date: values.end_date,
    is_active: values.is_active,
    student_id: studentId,
  };
}

/** Lessons and price as typed only when the user changed them; else the row's own (1 and 0 when missing). */
export function updatePackageBody(row: LessonPackage, values: PackageValues, dirty: Partial<Record<keyof PackageValues, unknown>>, studentId: Id) {
  return {
    ...createPackageBody(values, studentId),
    lesson_count: dirty.lesson_count ? values.lesson_count : lessonsOf(row),
    price: dirty.price ? values.price : priceOf(row),
    id: row.id,
  };
}

// --- branch change ---------------------------------------------------------------------

export interface BranchChangeValues {
  branch_id: Id | null;
  class: Id | null;
  branch: Id | null;
  period: Id | null;
}

export const EMPTY_BRANCH_CHANGE: BranchChangeValues = { branch_id: null, class: null, branch: null, period: null };

/** Choosing an institution branch clears the other three. */
export const chooseInstitutionBranch = (branchId: Id | null): BranchChangeValues => ({ ...EMPTY_BRANCH_CHANGE, branch_id: branchId });

export const branchPeriodLabel = (row: { name?: unknown; is_active?: unknown }) =>
  `${String(row.name ?? '')}${row.is_active === true ? ' - (Aktif)' : ''}`;

const required = (message: string) =>
  z.custom<Id>((value) => (typeof value === 'number' && Number.isFinite(value)) || (typeof value === 'string' && value !== ''), { error: message });

export const branchChangeSchema = z.object({
  branch_id: required('Kurum Şubesi zorunludur.'),
  class: required('Sınıf zorunludur.'),
  branch: required('Şube zorunludur.'),
  period: required('Dönem zorunludur.'),
});
