import { describe, expect, it } from 'vitest';
import { emptyValues } from './rows';
import { buildImportResult } from './result';
import { studentFields } from './testing/fields';
import type { CellValue, ImportField, TableRow } from './types';
import { discardRows, editCell, hasBlockingError, validateRows } from './validate';

const rowsOf = (...values: Record<string, CellValue>[]): TableRow[] =>
  values.map((v, i) => ({ id: `r${i}`, values: Object.assign(emptyValues(), v), errors: null }));
const messages = (rows: TableRow[]) =>
  rows.map((row) => (row.errors ? Object.fromEntries(Object.entries(row.errors).map(([k, e]) => [k, e.message])) : null));

const field = (validations: ImportField['validations']): ImportField[] => [
  { key: 'v', label: 'V', fieldType: { type: 'input' }, validations },
];

describe('validateRows', () => {
  it.each([
    ['two empty values without allowEmpty', [{}, { v: '' }, { v: 'a' }], false, ['Field must be unique', 'Field must be unique', null]],
    ['two empty values with allowEmpty', [{}, { v: '' }, { v: 'a' }], true, [null, null, null]],
    ['repeated values', [{ v: 'a' }, { v: 'b' }, { v: 'a' }], true, ['Field must be unique', null, 'Field must be unique']],
    ['a number and its text apart', [{ v: 1 }, { v: '1' }], false, [null, null]],
  ])('unique: %s', (_, values, allowEmpty, expected) => {
    const rows = validateRows(rowsOf(...values), field([{ rule: 'unique', allowEmpty }]));
    expect(rows.map((row) => row.errors?.v?.message ?? null)).toEqual(expected);
    expect(rows.filter((row) => row.errors).every((row) => row.errors!.v!.source === 'table')).toBe(true);
  });

  it.each([
    [{}, 'Field is required'],
    [{ v: '' }, 'Field is required'],
    [{ v: 'x' }, null],
    [{ v: false }, null],
  ])('required: %j gives %s', (values, expected) => {
    const [row] = validateRows(rowsOf(values), field([{ rule: 'required' }]));
    expect(row!.errors?.v?.message ?? null).toBe(expected);
  });

  it('regex: tests the value as text, missing as empty, with the default message', () => {
    const rules = field([{ rule: 'regex', value: '^\\d{11}$', flags: 'g' }]);
    const rows = validateRows(rowsOf({ v: '12345678901' }, { v: '12345678901' }, { v: 12345678901 }, {}, { v: '1' }), rules);
    expect(messages(rows)).toEqual([null, null, null, { v: 'Field did not match the regex /^\\d{11}$/g ' }, { v: 'Field did not match the regex /^\\d{11}$/g ' }]);
    const [optional] = validateRows(rowsOf({}), field([{ rule: 'regex', value: '^\\d*$' }]));
    expect(optional!.errors).toBeNull();
  });

  it('takes each rule’s level and message, the more severe error winning on one field', () => {
    const rules = field([
      { rule: 'regex', value: '^[a-z]+$', level: 'info', errorMessage: 'küçük harf' },
      { rule: 'unique', level: 'warning', errorMessage: 'tekrar' },
      { rule: 'required', errorMessage: 'boş' },
    ]);
    const rows = validateRows(rowsOf({ v: 'A' }, { v: 'A' }, { v: 'B' }, { v: 'c' }, {}), rules);
    expect(rows.map((row) => row.errors?.v && [row.errors.v.level, row.errors.v.message])).toEqual([
      ['warning', 'tekrar'],
      ['warning', 'tekrar'],
      ['info', 'küçük harf'],
      undefined,
      ['error', 'boş'],
    ]);
    expect(rows.map(hasBlockingError)).toEqual([false, false, false, false, true]);
  });
});

describe('editing and discarding rows', () => {
  const base = () =>
    validateRows(
      rowsOf(
        { identity: '1', name_lastname: 'Ali', class: 18 },
        { identity: '1', name_lastname: 'Ayşe', class: 18 },
        { identity: '2', class: 19 },
      ),
      studentFields,
    );

  it('rechecks the edited row and uniqueness over the table, keeping ids', () => {
    const before = base();
    expect(messages(before)).toEqual([
      { identity: 'T.C kimlik numaraları benzersiz olmalı' },
      { identity: 'T.C kimlik numaraları benzersiz olmalı' },
      { name_lastname: 'Adı soyadı bilgisi zorunlu' },
    ]);
    const fixed = editCell(before, studentFields, 'r1', 'identity', '3');
    expect(messages(fixed)).toEqual([null, null, { name_lastname: 'Adı soyadı bilgisi zorunlu' }]);
    expect(fixed.map((row) => row.id)).toEqual(['r0', 'r1', 'r2']);
    const cleared = editCell(fixed, studentFields, 'r0', 'name_lastname', undefined);
    expect(messages(cleared)[0]).toEqual({ name_lastname: 'Adı soyadı bilgisi zorunlu' });
    expect(before[1]!.values.identity).toBe('1');
  });

  it('validates the remaining rows after a discard', () => {
    const rest = discardRows(base(), studentFields, new Set(['r0']));
    expect(rest.map((row) => row.id)).toEqual(['r1', 'r2']);
    expect(rest[0]!.errors).toBeNull();
  });
});

describe('buildImportResult', () => {
  it('splits rows by error-level issues and keeps every row whole in all', () => {
    const rows = validateRows(
      rowsOf({ identity: '1', name_lastname: 'Ali', class: 18 }, { identity: '2', class: 19 }),
      studentFields,
    );
    const result = buildImportResult(rows);
    expect(result.validData).toEqual([{ identity: '1', name_lastname: 'Ali', class: 18 }]);
    expect(result.invalidData).toEqual([{ identity: '2', class: 19 }]);
    expect(result.all).toEqual([
      { identity: '1', name_lastname: 'Ali', class: 18, __index: 'r0', __errors: null },
      {
        identity: '2',
        class: 19,
        __index: 'r1',
        __errors: { name_lastname: { level: 'error', message: 'Adı soyadı bilgisi zorunlu', source: 'row' } },
      },
    ]);
    expect(JSON.parse(JSON.stringify(result)).validData[0]).not.toHaveProperty('__index');
  });

  it('counts only error-level issues as invalid', () => {
    const rules = field([{ rule: 'required', level: 'warning' }]);
    const result = buildImportResult(validateRows(rowsOf({}), rules));
    expect(result.validData).toHaveLength(1);
    expect(result.all[0]!.__errors).toMatchObject({ v: { level: 'warning' } });
  });
});
