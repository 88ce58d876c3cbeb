// The pure rules of the e-Arşiv screens: filters, search, selection, approval codes, names and badges.
import type { BadgeTone } from '@/components/ui/badge';
import { toApiDate } from '@/lib/format';
import type { ApprovalCode } from './api';
import { DELETED, DRAFT, SIGNED, type GibInvoice, type InvoiceFilters, type StatusFilter, type StudentInvoice } from './types';

/** The pending filters of the page: days as `yyyy-MM-dd` for the inputs. */
export interface FilterValues {
  startDate: string;
  endDate: string;
  approvalStatus: StatusFilter;
}

const shifted = (now: Date, months: number, days: number) => new Date(now.getFullYear(), now.getMonth() + months, now.getDate() + days);

/** Status all, from one month before today to one day after it. */
export const defaultFilters = (now: Date = new Date()): FilterValues => ({
  startDate: toApiDate(shifted(now, -1, 0)),
  endDate: toApiDate(shifted(now, 0, 1)),
  approvalStatus: 'all',
});

/** "yyyy-MM-dd" as the portal's "dd/MM/yyyy". */
export const portalDate = (day: string): string => (/^\d{4}-\d{2}-\d{2}$/.test(day) ? `${day.slice(8, 10)}/${day.slice(5, 7)}/${day.slice(0, 4)}` : '');

export const portalFilters = (values: FilterValues): InvoiceFilters => ({
  startDate: portalDate(values.startDate),
  endDate: portalDate(values.endDate),
  approvalStatus: values.approvalStatus,
});

/** A cleared status combo means every status. */
export const statusFilterOf = (value: unknown): StatusFilter => (value === '1' || value === '0' ? value : 'all');

const lower = (text: string) => text.toLocaleLowerCase('tr-TR');
// Each keystroke searches the same loaded rows again: their lower-cased names are made once per listing.
const loweredNames = new WeakMap<readonly GibInvoice[], string[]>();

/** Rows whose `titleOrFullName`, lower-cased, holds the trimmed lower-cased text. */
export function searchInvoices(rows: readonly GibInvoice[], text: string): GibInvoice[] {
  const wanted = lower(text.trim());
  if (!wanted) return [...rows];
  let names = loweredNames.get(rows);
  if (!names) {
    names = rows.map((row) => lower(row.titleOrFullName ?? ''));
    loweredNames.set(rows, names);
  }
  return rows.filter((_, index) => names[index]!.includes(wanted));
}

export const isDraft = (row: GibInvoice) => row.approvalStatus === DRAFT;
export const isSigned = (row: GibInvoice) => row.approvalStatus === SIGNED;

/** Selection is offered unless only signed ones were asked for, and only while a shown row is a draft. */
export const selectionOffered = (applied: StatusFilter, shown: readonly GibInvoice[]) => applied !== '1' && shown.some(isDraft);

/** The code the page's document calls carry: "1" for a signed invoice, the number 0 otherwise. */
export const pageApprovalCode = (row: GibInvoice): ApprovalCode => (isSigned(row) ? '1' : 0);

/** The code a student's invoice carries: "1" signed, "0" draft, "auto" otherwise. */
export const studentApprovalCode = (status: string | null | undefined): ApprovalCode =>
  status === SIGNED ? '1' : status === DRAFT ? '0' : 'auto';

/** The payments list always lets the portal decide. */
export const PAYMENT_APPROVAL_CODE: ApprovalCode = 'auto';

/** First name: every word but the last; last name: the last word. */
export function splitName(full: string | null | undefined): { firstName: string; lastName: string } {
  const words = (full ?? '').trim().split(/\s+/).filter(Boolean);
  if (words.length === 0) return { firstName: '', lastName: '' };
  return { firstName: words.slice(0, -1).join(' '), lastName: words[words.length - 1] ?? '' };
}

export interface StatusBadge {
  label: string;
  tone: BadgeTone;
}

export function studentInvoiceBadge(invoice: StudentInvoice): StatusBadge {
  if (invoice.source === 'upload') return { label: 'Yüklenen Dosya', tone: 'primary' };
  if (invoice.not_found) return { label: "GİB'de Bulunamadı", tone: 'destructive' };
  switch (invoice.approvalStatus) {
    case SIGNED:
      return { label: 'İmzalı', tone: 'success' };
    case DRAFT:
      return { label: 'Taslak', tone: 'warning' };
    case DELETED:
      return { label: 'Silinmiş', tone: 'destructive' };
    default:
      return { label: invoice.approvalStatus?.trim() || 'Bilinmiyor', tone: 'secondary' };
  }
}

/** Rows keyed by their ETTN, uploaded files by payment and position. */
export const studentInvoiceKey = (invoice: StudentInvoice, position: number): string =>
  invoice.uuid ? invoice.uuid : `upload-${String(invoice.payment_id ?? '')}-${position}`;

/** The signing dialog's sentence. */
export const signingText = (rows: readonly GibInvoice[]): string =>
  rows.length === 1
    ? `${rows[0]?.documentNumber ?? ''} doküman numaralı taslak fatura'nın imzalanabilmesi için gönderilen sms kodunu girin`
    : `${rows.length} adet taslak faturanın imzalanabilmesi için gönderilen sms kodunu girin`;

export const deletingText = (row: GibInvoice): string =>
  isSigned(row)
    ? `${row.documentNumber ?? ''} doküman numaralı fatura bilgisini silmek istiyor musunuz?`
    : `${row.documentNumber ?? ''} doküman numaralı taslak fatura bilgisini silmek istiyor musunuz?`;
