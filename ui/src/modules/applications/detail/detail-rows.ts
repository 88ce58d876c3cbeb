// The label/value rows of a registration, shared by the details tab and the registration print-out.
import { formatDate, formatPhone } from '@/lib/format';
import type { Registration } from '../api';

export interface DetailRow {
  label: string;
  value: string;
}

const text = (value: unknown): string => (value == null ? '' : String(value).trim());
const nameOf = (value: unknown): string =>
  typeof value === 'string' ? value : value && typeof value === 'object' ? text((value as { name?: unknown }).name) : '';

/** "Her Ayın 5. Günü"; empty without a day. */
export const monthlyDay = (day: unknown, pattern: (day: string) => string = (d) => `Her Ayın ${d}. Günü`) =>
  text(day) === '' ? '' : pattern(text(day));

/** In the details tab's order; a row marked `hide` is left out when empty, and `all` leaves out every empty row. */
export function detailRows(record: Registration, all = false): DetailRow[] {
  const rows: Array<DetailRow & { hide?: boolean }> = [
    { label: 'Dönemi', value: nameOf(record.period), hide: true },
    { label: 'Okulu', value: text(record.scholl), hide: true },
    { label: 'Sınıfı', value: nameOf(record.classes), hide: true },
    { label: 'Şube', value: nameOf(record.classes_branch), hide: true },
    { label: 'Adı Soyadı', value: text(record.name_lastname) },
    { label: 'T.C. Kimlik Numarası', value: text(record.identity) },
    { label: 'Öğrenci İletişim Numarası', value: formatPhone(record.phone) },
    { label: 'Öğrenci Email Adresi', value: text(record.email) },
    { label: 'Doğum Tarihi', value: formatDate(record.date_of_birth, 'date') },
    { label: 'Veli Adı Soyadı', value: text(record.parent_name_lastname), hide: true },
    { label: 'Veli T.C. Kimlik Numarası', value: text(record.parent_identity), hide: true },
    { label: 'Veli İletişim Numarası', value: formatPhone(record.parent_phone), hide: true },
    { label: 'Veli Email Adresi', value: text(record.parent_email), hide: true },
    { label: 'Adres', value: text(record.address) },
    { label: 'Düzenli Ödeme Günü', value: monthlyDay(record.monthly_date), hide: true },
    { label: 'İlk Taksit Ödeme Tarihi', value: formatDate(record.first_installment_date, 'date'), hide: true },
    { label: 'Tercih Edilen Ödeme Yöntemi', value: nameOf(record.payment_method), hide: true },
    { label: 'Taksit Sayısı', value: text(record.registration_installment?.number_of_installments), hide: true },
  ];
  return rows.filter((row) => row.value !== '' || !(row.hide || all)).map(({ label, value }) => ({ label, value }));
}
