// The payments list as a spreadsheet: the rows on screen, in the list's order; columns 24 wide unless given.
import type { XlsxSheetSpec } from '@/lib/export';
import { formatDate, formatMoney } from '@/lib/format';
import type { Payment } from './payment-forms';

export const PAYMENTS_FILE_SLUG = 'ödemeler';

const when = (value: unknown) => formatDate(value, 'dateTime');

export function paymentSheet(rows: readonly Payment[]): XlsxSheetSpec<Payment> {
  return {
    name: 'Ödemeler',
    rows,
    columns: [
      { header: 'Ödeme No.', key: 'id', width: 10, align: 'right', value: (row) => row.id },
      { header: 'Öğrenci', key: 'student', value: (row) => row.registration?.name_lastname ?? '' },
      { header: 'Ödeme Yöntemi', key: 'method', value: (row) => row.payment_method?.name ?? '' },
      { header: 'Ödenen Tutar', key: 'price', value: (row) => formatMoney(row.price, { symbol: 'TL' }) },
      { header: 'Not', key: 'payment_note', value: (row) => row.payment_note ?? '' },
      { header: 'Vade Tarihi', key: 'expiration_date', value: (row) => when(row.expiration_date) },
      { header: 'Ödeme Tarihi', key: 'transaction_date', value: (row) => when(row.transaction_date) },
    ],
  };
}
