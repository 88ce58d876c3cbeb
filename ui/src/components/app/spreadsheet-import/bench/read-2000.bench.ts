// Time to read, match and validate a 2 000-row student sheet, against the bare parse of the same file.
// Run from ui/: npx vitest bench --run src/components/app/spreadsheet-import/bench
import { read, utils } from '@e965/xlsx';
import { bench, describe } from 'vitest';
import { buildColumns } from '../core/columns';
import { buildImportResult } from '../core/result';
import { buildRows } from '../core/rows';
import { workbookBytes } from '../core/testing/fixtures';
import { DEFAULT_IMPORT_SETTINGS, type ImportField } from '../core/types';
import { validateRows } from '../core/validate';
import { parseSpreadsheet } from '../core/workbook';

const required = (errorMessage: string) => [{ rule: 'required' as const, errorMessage }];
const text = (key: string, label: string): ImportField => ({
  key,
  label,
  fieldType: { type: 'input' },
  validations: required(`${label} zorunlu`),
});
const choice = (key: string, label: string, count: number): ImportField => ({
  key,
  label,
  fieldType: { type: 'select', options: Array.from({ length: count }, (_, i) => ({ label: `${i + 1}`, value: 100 + i })) },
  validations: required(`${label} zorunlu`),
});

const fields: ImportField[] = [
  { ...text('identity', 'TC Kimlik No'), validations: [...required('zorunlu'), { rule: 'unique', errorMessage: 'benzersiz' }] },
  text('name_lastname', 'Adı Soyadı'),
  text('date_of_birth', 'Doğum Tarihi'),
  { ...text('email', 'Email Adresi'), validations: [{ rule: 'regex', value: '^[^@\\s]+@[^@\\s]+$' }] },
  text('phone', 'Telefon Numarası'),
  choice('class', 'Sınıfı', 12),
  choice('class_branch', 'Şube', 40),
  text('parent_identity', 'Veli TC Kimlik No'),
  text('parent_name_lastname', 'Veli Adı Soyadı'),
  text('address', 'Adres'),
  text('parent_phone', 'Veli Telefon Numarası'),
  text('parent_email', 'Veli Email'),
  choice('active_period', 'Dönem', 4),
  text('registration_fee', 'Kayıt Ücreti'),
  choice('payment_method', 'Ödeme Yöntemi', 5),
  choice('payment_installment', 'Taksit Sayısı', 12),
  { key: 'notification_permission', label: 'Bildirim İzinleri', fieldType: { type: 'checkbox' } },
  { key: 'notes', label: 'Not', fieldType: { type: 'input' } },
];

const sheet = [
  fields.map((field) => field.label),
  ...Array.from({ length: 2000 }, (_, i) => [
    10_000_000_000 + i,
    `Öğrenci Adı ${i}`,
    { t: 'n' as const, v: 38_000 + (i % 3000), z: 'dd.mm.yyyy' },
    `ogrenci${i}@ornek.com.tr`,
    5_320_000_000 + i,
    String((i % 12) + 1),
    String((i % 40) + 1),
    20_000_000_000 + i,
    `Veli Adı ${i}`,
    `${i}. Sokak No ${i % 50} Çankaya`,
    5_420_000_000 + i,
    `veli${i}@ornek.com.tr`,
    String((i % 4) + 1),
    25_000 + (i % 7) * 500,
    String((i % 5) + 1),
    String((i % 12) + 1),
    i % 2 === 0 ? 'true' : 'yes',
    i % 10 === 0 ? 'Burslu öğrenci' : '',
  ]),
];
const bytes = workbookBytes({ Öğrenciler: sheet });
const settings = DEFAULT_IMPORT_SETTINGS;

async function readMatchValidate() {
  const book = parseSpreadsheet(bytes, settings);
  const [header = [], ...data] = await book.rows(book.sheets[0]!.name);
  const columns = buildColumns(header, data, fields, settings);
  const rows = validateRows(buildRows(data, columns, fields), fields);
  return buildImportResult(rows);
}

describe(`2 000 rows × ${fields.length} fields, XLSX of ${Math.round(bytes.length / 1024)} KiB`, () => {
  bench('baseline: the parser alone (read + sheet_to_json)', () => {
    const book = read(bytes, { type: 'array', dense: true });
    utils.sheet_to_json(book.Sheets[book.SheetNames[0]!]!, { header: 1, blankrows: false });
  });
  bench('read, match, build, validate, result', async () => {
    await readMatchValidate();
  });
});
