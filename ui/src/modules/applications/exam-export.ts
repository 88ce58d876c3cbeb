// The exam lists as spreadsheets: the page on screen, numbered from 1.
import type { XlsxColumn, XlsxSheetSpec } from '@/lib/export';
import { formatDate } from '@/lib/format';
import type { ExamApplication, ExamRecord, ExamSittingDetail, OtherApplication } from './exam-api';

export const EXAM_FILE_SLUGS = {
  records: 'sinav_kayitlari',
  applications: 'sinav_basvurulari',
  others: 'diğer_basvurular',
} as const;

const day = (value: unknown) => formatDate(value, 'date');
/** The row's place on the exported page, from 1. */
const position = <R>(): XlsxColumn<R> => ({ header: 'ID', key: 'position', width: 10, align: 'right', value: (_row, index) => index + 1 });

type Person = { name_lastname?: string | null; created_at?: unknown };
const nameColumn = <R extends Person>(): XlsxColumn<R> => ({ header: 'Adı Soyadı', key: 'name_lastname', width: 24, value: (row) => row.name_lastname ?? '' });
const createdColumn = <R extends Person>(header: string): XlsxColumn<R> => ({ header, key: 'created_at', width: 24, value: (row) => day(row.created_at) });

/** "<name> - <dd.MM.yyyy> - <hour>", or "-" without a sitting. */
export function sittingText(sitting: ExamSittingDetail | null | undefined): string {
  if (!sitting) return '-';
  return `${sitting.name ?? ''} - ${day(sitting.exam_at)} - ${(sitting.exam_hour ?? '').slice(0, 5)}`;
}

export function examRecordSheet(rows: readonly ExamRecord[]): XlsxSheetSpec<ExamRecord> {
  return {
    name: 'Sınav Başvuruları',
    rows,
    columns: [
      position(),
      nameColumn(),
      { header: 'Telefon', key: 'phone', width: 24, value: (row) => row.phone ?? '' },
      { header: 'T.C. Kimlik', key: 'identity', width: 60, value: (row) => String(row.identity ?? '') },
      createdColumn('Kayıt Tarihi'),
    ],
  };
}

export function examApplicationSheet(rows: readonly ExamApplication[]): XlsxSheetSpec<ExamApplication> {
  return {
    name: 'Sınav Başvuruları',
    rows,
    columns: [
      position(),
      nameColumn(),
      { header: 'Veli Telefon', key: 'parent_phone', width: 24, value: (row) => row.parent_phone ?? '' },
      { header: 'Sınıfı', key: 'class', width: 60, value: (row) => row.exam_class_detail?.name || '-' },
      { header: 'Sınav Oturumu', key: 'sitting', width: 60, value: (row) => sittingText(row.exam_session_detail) },
      createdColumn('Başvuru Tarihi'),
    ],
  };
}

export function otherApplicationSheet(rows: readonly OtherApplication[]): XlsxSheetSpec<OtherApplication> {
  return {
    name: 'Diğer Başvurular',
    rows,
    columns: [
      position(),
      nameColumn(),
      { header: 'Telefon', key: 'phone', width: 24, value: (row) => row.phone ?? '' },
      { header: 'Sınıfı', key: 'class', width: 60, value: (row) => row.class_detail?.name ?? '' },
      createdColumn('Başvuru Tarihi'),
    ],
  };
}
