// The follow-up screens' rules: overdue badges and sort, numbering, the bulk-notice result, the debt summary's
// fallbacks, the provider's card-payment details and the sub-merchant body.
import { formatMoney, normalizeIban, normalizePhone } from '@/lib/format';
import type { CompanyId } from '@/lib/query';

export interface OverdueRow {
  registration_id: number | string;
  name_lastname?: string;
  parent_phone?: string;
  lastpaymentdate?: string;
  firtinstallmentno?: string;
  paidamount?: string;
  balance?: number | string;
  day_difference?: number;
  notification_token?: string | null;
  [field: string]: unknown;
}

export type DayTone = 'destructive' | 'warning' | 'warning-light';

/** Above 30 days solid destructive, above 15 solid warning, else a light warning. */
export const dayTone = (days: number): DayTone => (days > 30 ? 'destructive' : days > 15 ? 'warning' : 'warning-light');

/** Never paid: the first overdue instalment is the first one and nothing was paid. */
export const neverPaid = (row: Pick<OverdueRow, 'firtinstallmentno' | 'paidamount'>) => row.firtinstallmentno === '1' && row.paidamount === '0';

export const noticeType = (row: Pick<OverdueRow, 'notification_token'>) => (row.notification_token ? 'Mobil' : 'SMS');

export const OVERDUE_SORTS = [
  { value: 'day_difference:desc', label: 'Gecikme Günü (Çoktan Aza)' },
  { value: 'day_difference:asc', label: 'Gecikme Günü (Azdan Çoğa)' },
  { value: 'balance:desc', label: 'Tutar (Çoktan Aza)' },
  { value: 'balance:asc', label: 'Tutar (Azdan Çoğa)' },
] as const;

/** "balance:asc" → `sort_by` "balance", `sort_dir` "asc". */
export function splitSort(value: string): { sort_by: string; sort_dir: string } {
  const at = value.indexOf(':');
  return at < 0 ? { sort_by: value, sort_dir: '' } : { sort_by: value.slice(0, at), sort_dir: value.slice(at + 1) };
}

/** The list's running number across pages; an export of the page numbers its rows from 1. */
export const runningNumber = (page: number, limit: number, position: number) => (page - 1) * limit + position + 1;

export function bulkNoticeResult(sent: number, failedNames: readonly string[]): { tone: 'success' | 'warning'; text: string } {
  if (failedNames.length === 0) return { tone: 'success', text: `${sent} bildirim başarıyla gönderildi.` };
  return { tone: 'warning', text: `${sent} bildirim gönderildi, ${failedNames.length} bildirim gönderilemedi: ${failedNames.join(', ')}` };
}

export interface DebtSummary {
  total_amount_paid?: unknown;
  registration_fee?: unknown;
  remaining_debt?: unknown;
  payment_installment?: unknown;
  remaining_installments?: unknown;
  number_of_installments_paid?: unknown;
  monthly_date?: unknown;
  installment_amount?: unknown;
  all_payments?: unknown;
}

const present = (value: unknown) => value !== null && value !== undefined && value !== '';
const orDash = (value: unknown) => (present(value) ? String(value) : '-');
const moneyOrDash = (value: unknown) => formatMoney(value, { empty: '-' });

/** The eight summary fields with their labels and fallbacks, in the order shown and printed. */
export function summaryFields(s: DebtSummary): { label: string; value: string }[] {
  const hasPlan = Number(s.payment_installment) > 0;
  return [
    { label: 'Toplam Ödenen Ücret :', value: formatMoney(present(s.total_amount_paid) ? s.total_amount_paid : 0) },
    { label: 'Kayıt Ücreti :', value: formatMoney(s.registration_fee, { empty: '₺' }) },
    { label: 'Kalan Ücreti :', value: moneyOrDash(s.remaining_debt) },
    { label: 'Toplam Taksit :', value: orDash(s.payment_installment) },
    { label: 'Kalan Taksit Sayısı :', value: orDash(s.remaining_installments) },
    { label: 'Ödenen Taksit Sayısı :', value: hasPlan ? orDash(s.number_of_installments_paid) : '-' },
    { label: 'Düzenli Ödeme Günü :', value: present(s.monthly_date) ? `Her Ayın ${String(s.monthly_date)}. Günü` : '-' },
    { label: 'Taksit Ücreti :', value: moneyOrDash(s.installment_amount) },
  ];
}

// --- the card payment provider's details ---------------------------------------------------

export interface OnlineDetails {
  success: boolean;
  cardNumber: string;
  cardFamily: string;
  cardType: string;
  currency: string;
  fraud: string;
  paymentId: string;
  paid: string;
  bankCommission: string;
  merchantRate: string;
  merchantAmount: string;
  payout: string;
  blockageResolved: string;
}

const FRAUD: Record<string, string> = {
  '1': 'Düşük Fraud İhtimalli İşlem',
  '0': 'Orta Fraud İhtimalli İşlem (Bilgilendirme bekleniyor)',
  '-1': 'Riskli Fraud İhtimalli İşlem',
};

const text = (value: unknown) => (typeof value === 'string' || typeof value === 'number' ? String(value) : '');
const lira = (value: unknown) => formatMoney(value, { symbol: 'TL' });

/** The provider's JSON text read defensively: anything but an object is no details; every field shown as text. */
export function parseOnlineDetails(raw: unknown): OnlineDetails | null {
  let value: unknown = raw;
  if (typeof raw === 'string') {
    try {
      value = JSON.parse(raw);
    } catch {
      return null;
    }
  }
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return null;
  const d = value as Record<string, unknown>;
  const items = Array.isArray(d.itemTransactions) ? d.itemTransactions : [];
  const first = (typeof items[0] === 'object' && items[0] !== null ? items[0] : {}) as Record<string, unknown>;
  return {
    success: d.status === 'success',
    cardNumber: `${text(d.binNumber)} **** ** ${text(d.lastFourDigits)}`,
    cardFamily: text(d.cardFamily),
    cardType: d.cardType === 'CREDIT_CARD' ? 'Kredi Kartı' : 'Banka Kartı',
    currency: text(d.currency),
    fraud: FRAUD[text(d.fraudStatus)] ?? '',
    paymentId: text(d.paymentId),
    paid: lira(first.price),
    bankCommission: lira(first.iyziCommissionRateAmount),
    merchantRate: present(first.merchantCommissionRate) ? `${text(first.merchantCommissionRate)} %` : '',
    merchantAmount: lira(first.merchantCommissionRateAmount),
    payout: lira(first.subMerchantPayoutAmount),
    blockageResolved: text(first.blockageResolvedDate),
  };
}

// --- the sub-merchant record -----------------------------------------------------------

export interface SubMerchantValues {
  name: string;
  gsmNumber: string;
  taxOffice: string;
  taxNumber: string;
  legalCompanyTitle: string;
  email: string;
  address: string;
  iban: string;
}

export interface SubMerchantStart {
  companyName: string;
  contactPhone: string;
  taxNumber: string;
  record: Partial<Record<keyof SubMerchantValues, unknown>> | null;
}

const str = (value: unknown) => (typeof value === 'string' ? value : value == null ? '' : String(value));

export function subMerchantValues(start: SubMerchantStart): SubMerchantValues {
  const r = start.record ?? {};
  return {
    name: start.companyName,
    gsmNumber: start.contactPhone,
    taxOffice: str(r.taxOffice),
    taxNumber: start.taxNumber,
    legalCompanyTitle: str(r.legalCompanyTitle),
    email: str(r.email),
    address: str(r.address),
    iban: str(r.iban),
  };
}

/**
 * The record to save: the phone's digits when the user changed it, else the company's phone as stored; the
 * IBAN compact when changed, else the stored one without spaces.
 */
export function subMerchantBody(companyId: CompanyId, values: SubMerchantValues, start: SubMerchantStart) {
  const initial = subMerchantValues(start);
  return {
    name: values.name,
    taxNumber: start.taxNumber,
    gsmNumber: values.gsmNumber !== initial.gsmNumber ? normalizePhone(values.gsmNumber) : start.contactPhone,
    taxOffice: values.taxOffice,
    legalCompanyTitle: values.legalCompanyTitle,
    email: values.email,
    address: values.address,
    iban: values.iban !== initial.iban ? normalizeIban(values.iban) : initial.iban.replace(/\s+/g, ''),
    company_id: companyId,
  };
}
