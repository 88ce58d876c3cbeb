import { format } from 'date-fns';
import { ROLE } from '@/lib/permissions';

/** Shared by the registration and payment bulk pages. */
export const BULK_FRAME_TEXTS = {
  downloadTemplate: 'Şablon İndir',
  bulkAction: 'Toplu İşlem',
  historyNoun: 'işlem',
} as const;

/** Who may start an import; the pages themselves are behind their route's permission. */
export const BULK_IMPORT_PERMISSION = ROLE.BULK_TRANSACTION_REGISTRATION_CREATE;

/** Both bulk pages allow this many records per import. */
export const BULK_MAX_RECORDS = 2000;

export const HISTORY_LIST_PARAMS = Object.freeze({ page: 1, limit: 10, sortBy: 'desc' as const });

/** One earlier import as the service lists it. */
export interface ImportHistoryRow {
  id: number | string;
  type: string;
  successful_transaction: number;
  failed_transaction: number;
  total_transaction: number;
  transaction_status: unknown;
  created_at: string;
}

/** The history table's columns, in order, with the kind of cell each shows. */
export const HISTORY_COLUMNS = [
  { key: 'id', title: 'İşlem No.', kind: 'text' },
  { key: 'type', title: 'Kayıt Tipi', kind: 'text' },
  { key: 'successful_transaction', title: 'Başarılı İşlem Sayısı', kind: 'number', align: 'center' },
  { key: 'failed_transaction', title: 'Başarısız İşlem Sayısı', kind: 'number', align: 'center' },
  { key: 'total_transaction', title: 'Toplam İşlem Sayısı', kind: 'number', align: 'center' },
  { key: 'transaction_status', title: 'İşlem Durumu', kind: 'badge' },
  { key: 'created_at', title: 'Oluşturma Tarihi', kind: 'dateTime' },
] as const satisfies ReadonlyArray<{ key: keyof ImportHistoryRow; title: string; kind: string; align?: string }>;

export function historyStatusBadge(row: Pick<ImportHistoryRow, 'transaction_status'>) {
  return row.transaction_status
    ? { label: 'Tamamlandı', tone: 'success' as const }
    : { label: 'Devam ediyor', tone: 'warning' as const };
}

export type TemplateBaseName = 'toplu_ogrenci_islemleri' | 'toplu_odeme_islemleri';

/** The template's file name when the service names none: `toplu_ogrenci_islemleri_05032024_143015.xlsx`. */
export function templateFileName(base: TemplateBaseName, at: Date = new Date()): string {
  return `${base}_${format(at, 'ddMMyyyy_HHmmss')}.xlsx`;
}
