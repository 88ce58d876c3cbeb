// The personnel file's pure rules: value sets, tenure, masking, badges, section states, figure cards, events,
// recent records and the weekly grid.
import type { BadgeTone } from '@/components/ui/badge';
import { isApiError } from '@/lib/api';
import { formatDate, formatMoney, formatNumber, fromNow, TURKISH_MONTHS } from '@/lib/format';
import type { Overview, RecentRecord, UpcomingEvent, WorkloadSlot } from './api';

type ValueSet = Readonly<Record<string, { label: string; tone?: BadgeTone }>>;

export const CONTRACT_TYPES: ValueSet = {
  full_time: { label: 'Tam Zamanlı' }, part_time: { label: 'Yarı Zamanlı' }, hourly: { label: 'Ders Ücretli' },
};
export const EDUCATION_LEVELS: ValueSet = {
  high_school: { label: 'Lise' }, associate: { label: 'Ön Lisans' }, bachelor: { label: 'Lisans' },
  master: { label: 'Yüksek Lisans' }, doctorate: { label: 'Doktora' }, other: { label: 'Diğer' },
};
export const LEAVE_TYPES: ValueSet = {
  annual: { label: 'Yıllık İzin' }, excuse: { label: 'Mazeret İzni' }, sick: { label: 'Rapor / Hastalık' }, unpaid: { label: 'Ücretsiz İzin' },
};
export const DOCUMENT_TYPES: ValueSet = {
  contract: { label: 'İş Sözleşmesi' }, diploma: { label: 'Diploma' }, health_report: { label: 'Sağlık Raporu' },
  criminal_record: { label: 'Adli Sicil Kaydı' }, formation: { label: 'Formasyon Belgesi' },
  identity_copy: { label: 'Kimlik Fotokopisi' }, residence: { label: 'İkametgâh Belgesi' },
  sgk_entry: { label: 'SGK İşe Giriş Bildirgesi' }, other: { label: 'Diğer' },
};
export const PAYMENT_KINDS: ValueSet = {
  salary: { label: 'Maaş Ödemesi', tone: 'success' }, advance: { label: 'Avans', tone: 'info' },
  bonus: { label: 'Prim / Ek Ödeme', tone: 'primary' }, deduction: { label: 'Kesinti', tone: 'destructive' },
};

/** A stored value's text; one outside the set is shown as stored. */
export const labelOf = (set: ValueSet, value: unknown): string =>
  value == null ? '' : (set[String(value)]?.label ?? String(value));

/** The set as select options, in its order. */
export const optionsOf = (set: ValueSet) => Object.entries(set).map(([value, { label }]) => ({ value, label }));

interface Ymd { y: number; m: number; d: number }

function ymd(value: unknown): Ymd | null {
  const match = typeof value === 'string' ? /^(\d{4})-(\d{2})-(\d{2})$/.exec(value.slice(0, 10)) : null;
  if (!match) return null;
  const [y, m, d] = [Number(match[1]), Number(match[2]), Number(match[3])];
  const real = new Date(Date.UTC(y, m - 1, d));
  return real.getUTCFullYear() === y && real.getUTCMonth() === m - 1 && real.getUTCDate() === d ? { y, m, d } : null;
}

/** "<y> yıl <m> ay" from start to end (zero parts left out), "Yeni başladı", or nothing for an invalid date. */
export function tenure(start: unknown, end: unknown): string {
  const a = ymd(start);
  const b = ymd(end);
  if (!a || !b) return '';
  let months = (b.y - a.y) * 12 + (b.m - a.m);
  if (b.d < a.d) months -= 1;
  months = Math.max(0, months);
  const years = Math.floor(months / 12);
  const rest = months % 12;
  if (years === 0 && rest === 0) return 'Yeni başladı';
  return [years > 0 ? `${years} yıl` : '', rest > 0 ? `${rest} ay` : ''].filter(Boolean).join(' ');
}

/** Tenure up to today, or to the leaving date once that is past. */
export const tenureUntil = (start: unknown, leaving: unknown, today: string): string =>
  tenure(start, typeof leaving === 'string' && ymd(leaving) && leaving < today ? leaving : today);

/** Spaces dropped; up to 5 characters all '*', longer ones keep the first 3 and the last 2. */
export function maskIdentity(value: unknown): string {
  const compact = value == null ? '' : String(value).replace(/\s/g, '');
  if (compact.length <= 5) return '*'.repeat(compact.length);
  return compact.slice(0, 3) + '*'.repeat(compact.length - 5) + compact.slice(-2);
}

export interface FileDates { end_date?: string | null; probation_end_date?: string | null }

/** "Ayrıldı" once the leaving date is past; "Deneme Süresinde" while not left and probation runs until today or later. */
export function heroBadges(dates: FileDates | undefined, today: string): string[] {
  const left = !!dates?.end_date && !!ymd(dates.end_date) && dates.end_date < today;
  const probation = !left && !!dates?.probation_end_date && !!ymd(dates.probation_end_date) && dates.probation_end_date >= today;
  return [left ? 'Ayrıldı' : '', probation ? 'Deneme Süresinde' : ''].filter(Boolean);
}

export type SectionState =
  | { kind: 'unavailable'; title: string; message: string }
  | { kind: 'forbidden'; message: string }
  | { kind: 'failed'; message: string };

export const UNAVAILABLE_TITLE = 'Bu bölüm yakında etkinleşecek';

/** How a failed HR read shows in its section. */
export function sectionStateOf(error: unknown): SectionState {
  const status = isApiError(error) ? error.status : undefined;
  if (status === 404 || status === 501) {
    return {
      kind: 'unavailable',
      title: UNAVAILABLE_TITLE,
      message: 'Bu bölüm sistem güncellemesiyle birlikte kullanıma açılacak. Personelin mevcut bilgileri bundan etkilenmez.',
    };
  }
  if (status === 403) return { kind: 'forbidden', message: 'Bu bölümü görüntüleme yetkiniz bulunmuyor.' };
  return { kind: 'failed', message: 'Bilgiler şu anda yüklenemedi.' };
}

/** HR reads never toast these: the section says them. */
export const HR_SILENT_STATUS = [403, 404, 501] as const;

export interface FigureCard {
  key: string;
  title: string;
  value: string;
  hint: string;
  tone?: BadgeTone;
}

const count = (value: unknown): number => (typeof value === 'number' && Number.isFinite(value) ? value : Number(value) || 0);

/** "Ocak 2026" of a "2026-01" period. */
export function monthTitle(period: unknown): string {
  const match = typeof period === 'string' ? /^(\d{4})-(\d{2})/.exec(period) : null;
  const month = match ? TURKISH_MONTHS[Number(match[2]) - 1] : undefined;
  return match && month ? `${month} ${match[1]}` : '';
}

export function leaveTone(remaining: number | null | undefined): BadgeTone {
  if (remaining == null) return 'secondary';
  if (remaining < 0) return 'destructive';
  if (remaining <= 3) return 'warning';
  return 'success';
}

const days = (n: number) => formatNumber(n, { maxDecimals: 1 });

/** The overview's figure cards, in order, each only when its condition holds. */
export function figureCards(overview: Overview, today: string): FigureCard[] {
  const cards: FigureCard[] = [];
  const hours = count(overview.workload?.weekly_hours);
  if (hours > 0) {
    const limit = overview.workload?.weekly_limit;
    cards.push({
      key: 'hours', title: 'Haftalık Ders Saati', value: String(hours),
      hint: `${count(overview.workload?.classes)} sınıf / şube${limit ? ` • sınır ${limit} saat` : ''}`,
    });
  }
  const leave = overview.leave;
  const remaining = leave?.remaining ?? null;
  const known = leave?.entitlement != null && remaining != null;
  cards.push({
    key: 'leave', title: 'Kalan Yıllık İzin', value: known ? `${days(remaining)} gün` : '—',
    hint: known
      ? `Hak ${days(count(leave.entitlement))} gün • ${days(count(leave.used))} gün kullanıldı${count(leave.pending) > 0 ? ` • ${days(count(leave.pending))} gün onay bekliyor` : ''}`
      : 'İşe giriş tarihi girilince hesaplanır',
    tone: leaveTone(known ? remaining : null),
  });
  const docs = overview.documents;
  const missing = docs?.missing?.length ?? 0;
  const expired = count(docs?.expired);
  cards.push({
    key: 'documents', title: 'Eksik / Süresi Dolan Belge', value: String(missing + expired),
    hint: `${missing} eksik • ${expired} süresi doldu • ${count(docs?.expiring)} doluyor`,
    tone: missing + expired > 0 ? 'destructive' : 'success',
  });
  const start = overview.profile?.start_date;
  cards.push({
    key: 'tenure', title: 'Kıdem', value: tenureUntil(start, overview.profile?.end_date, today) || '—',
    hint: start && ymd(start) ? `İşe giriş ${formatDate(start)}` : 'İşe giriş tarihi girilmedi',
  });
  if (hours <= 0) {
    cards.push({ key: 'assets', title: 'Zimmetli Demirbaş', value: String(count(overview.assets?.open)), hint: 'İade edilmemiş kayıtlar' });
  }
  if (overview.payments && overview.payments.paid != null) {
    cards.push({
      key: 'payments', title: 'Bu Ay Ödeme', value: formatMoney(overview.payments.paid),
      hint: `${monthTitle(overview.payments.period)} • maaş, avans ve prim`,
    });
  }
  return cards;
}

export interface EventLine { key: string; date: string; title: string; text: string; tone: BadgeTone }

/** "Yaklaşan Olaylar": one line per event, each with its dd.MM date. */
export function eventLines(events: readonly UpcomingEvent[] | undefined): EventLine[] {
  return (events ?? []).map((event, index) => {
    const key = `${event.kind}-${event.date}-${index}`;
    const date = formatDate(event.date, 'dayMonth');
    switch (event.kind) {
      case 'leave':
      case 'pending_leave':
        return {
          key, date, title: labelOf(LEAVE_TYPES, event.leave_type),
          text: `${formatDate(event.date)} – ${formatDate(event.end_date)} • ${count(event.day_count)} iş günü${event.kind === 'pending_leave' ? ' • onay bekliyor' : ''}`,
          tone: event.kind === 'pending_leave' ? 'warning' : 'primary',
        };
      case 'document_expired':
        return { key, date, title: event.title ?? labelOf(DOCUMENT_TYPES, event.document_type), text: `Geçerliliği ${formatDate(event.date)} tarihinde doldu`, tone: 'destructive' };
      case 'document_expiring':
        return { key, date, title: event.title ?? labelOf(DOCUMENT_TYPES, event.document_type), text: `Geçerliliği ${formatDate(event.date)} tarihinde bitiyor`, tone: 'warning' };
      case 'probation_end':
        return { key, date, title: 'Deneme süresi sonu', text: formatDate(event.date), tone: 'info' };
      case 'leaving':
        return { key, date, title: 'İşten çıkış tarihi', text: formatDate(event.date), tone: 'secondary' };
      default:
        return { key, date, title: String(event.kind), text: formatDate(event.date), tone: 'secondary' };
    }
  });
}

export interface RecentLine { key: string; title: string; detail: string; when: string }

function recentTitle(record: RecentRecord): { title: string; detail: string } {
  switch (record.kind) {
    case 'leave': return { title: `${labelOf(LEAVE_TYPES, record.leave_type)} talebi`, detail: '' };
    case 'document': return { title: `Belge eklendi: ${record.title ?? ''}`, detail: '' };
    case 'note': return { title: record.content ?? '', detail: '' };
    case 'asset': return { title: `Zimmet: ${record.name ?? ''}`, detail: '' };
    case 'review':
      return { title: `Değerlendirme: ${record.period_label ?? ''}`, detail: record.average != null ? `Ortalama ${formatNumber(record.average, { maxDecimals: 2 })} / 5` : '' };
    case 'payment': return { title: labelOf(PAYMENT_KINDS, record.payment_kind), detail: formatMoney(record.amount) };
    case 'card': return { title: 'Kart geçişi', detail: formatDate(record.at, 'time') };
    default: return { title: String(record.kind), detail: '' };
  }
}

/** "Son Hareketler": each record's text, its relative time and " • <by>". */
export function recentLines(records: readonly RecentRecord[] | undefined, now: Date = new Date()): RecentLine[] {
  return (records ?? []).map((record, index) => {
    const { title, detail } = recentTitle(record);
    return { key: `${record.kind}-${record.at}-${index}`, title, detail, when: `${fromNow(record.at, now)}${record.by ? ` • ${record.by}` : ''}` };
  });
}

export const WEEKDAYS = ['Pazartesi', 'Salı', 'Çarşamba', 'Perşembe', 'Cuma', 'Cumartesi', 'Pazar'] as const;

export interface WeekGrid {
  days: string[];
  rows: { hourIndex: number; time: string; cells: (WorkloadSlot[] | null)[] }[];
}

/** The weekdays up to the last one used (Friday at least), one row per lesson hour used. */
export function weekGrid(slots: readonly WorkloadSlot[] | undefined): WeekGrid {
  const list = (slots ?? []).filter((slot) => Number.isInteger(slot.day) && slot.day >= 0 && slot.day < 7 && Number.isInteger(slot.hour_index));
  const lastDay = Math.max(4, ...list.map((slot) => slot.day));
  const dayCount = lastDay + 1;
  const hours = [...new Set(list.map((slot) => slot.hour_index))].sort((a, b) => a - b);
  return {
    days: WEEKDAYS.slice(0, dayCount),
    rows: hours.map((hourIndex) => {
      const first = list.find((slot) => slot.hour_index === hourIndex);
      const time = first?.start_time ? `${first.start_time}${first.end_time ? ` – ${first.end_time}` : ''}` : `${hourIndex + 1}. ders`;
      const cells = Array.from({ length: dayCount }, (_, day) => {
        const here = list.filter((slot) => slot.day === day && slot.hour_index === hourIndex);
        return here.length > 0 ? here : null;
      });
      return { hourIndex, time, cells };
    }),
  };
}
