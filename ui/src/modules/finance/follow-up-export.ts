// The follow-up lists as spreadsheets: every overdue row of the filters, and the completed page on screen.
import { timestampedName, type XlsxSheetSpec } from '@/lib/export';
import { formatDate, formatMoney } from '@/lib/format';
import { noticeType, type OverdueRow } from './follow-up';

export const OVERDUE_FILE = { slug: 'geciken-odemeler', name: (now = new Date()) => timestampedName('geciken-odemeler', 'xlsx', now, '-') };

export function overdueSheet(rows: readonly OverdueRow[]): XlsxSheetSpec<OverdueRow> {
  return {
    name: 'Geciken Ödemeler',
    rows,
    columns: [
      { header: 'Öğrenci Adı Soyadı', key: 'name_lastname', width: 32 },
      { header: 'Veli Telefon', key: 'parent_phone', width: 18 },
      { header: 'Son Taksit Tarihi', key: 'lastpaymentdate', width: 18 },
      { header: 'Geciken Tutar (₺)', key: 'balance', width: 18, value: (row) => formatMoney(row.balance, { symbol: false }) },
      { header: 'Geciken Gün', key: 'day_difference', width: 14, value: (row) => Number(row.day_difference ?? 0) },
      { header: 'Bildirim Tipi', key: 'notice', width: 14, value: noticeType },
    ],
  };
}

export type CompletedRow = {
  id: number | string; name_lastname?: string; period?: { name?: string } | null; registration_fee?: unknown; total_paid?: unknown;
  payment_count?: unknown; last_payment_date?: string | null;
};

const lira = (value: unknown) => formatMoney(value ?? 0, { symbol: 'TL' });

export const COMPLETED_SLUG = 'odemesi_bitenler';

export function completedSheet(rows: readonly CompletedRow[]): XlsxSheetSpec<CompletedRow> {
  return {
    name: 'Ödemesi Tamamlananlar',
    rows,
    columns: [
      { header: 'Sıra', key: 'n', width: 10, align: 'right', value: (_row, index) => index + 1 },
      { header: 'Öğrenci', key: 'name_lastname', width: 30 },
      { header: 'Dönem', key: 'period', width: 20, value: (row) => row.period?.name || '-' },
      { header: 'Kayıt Ücreti', key: 'registration_fee', width: 20, value: (row) => lira(row.registration_fee) },
      { header: 'Toplam Ödenen', key: 'total_paid', width: 20, value: (row) => lira(row.total_paid) },
      { header: 'Ödeme Sayısı', key: 'payment_count', width: 15, align: 'center' },
      { header: 'Son Ödeme Tarihi', key: 'last_payment_date', width: 20, value: (row) => formatDate(row.last_payment_date, 'date', '-') },
    ],
  };
}
