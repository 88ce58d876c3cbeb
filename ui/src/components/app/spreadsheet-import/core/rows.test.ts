import { describe, expect, it } from 'vitest';
import { buildColumns } from './columns';
import { buildRows, checkboxValue } from './rows';
import { studentFields } from './testing/fields';
import { DEFAULT_IMPORT_SETTINGS } from './types';

describe('checkboxValue', () => {
  it.each([
    ['yes', undefined, true],
    ['TRUE', undefined, true],
    ['Evet', undefined, false],
    ['', undefined, false],
    ['Evet', { evet: true, hayır: false }, true],
    ['EVET', { evet: true }, true],
    ['yes', { yes: false }, false],
    ['true', { evet: true }, true],
    ['__proto__', { evet: true }, false],
    ['constructor', {}, false],
  ])('%j with %j gives %s', (text, matches, value) => {
    expect(checkboxValue(text, matches)).toBe(value);
  });
});

describe('buildRows', () => {
  it('builds one value per matched field from each data row', () => {
    const headers = ['TC Kimlik No', 'Adı Soyadı', 'Sınıfı', 'Bildirim İzinleri', 'Not', 'Fazla'];
    const data = [
      ['11', 'Ali', '8', 'true', '', 'x'],
      ['12', '', '10', 'no'],
      ['__proto__', 'constructor', '9'],
    ];
    const columns = buildColumns(headers, data, studentFields, DEFAULT_IMPORT_SETTINGS);
    const rows = buildRows(data, columns, studentFields);
    expect(rows.map((row) => ({ ...row.values }))).toEqual([
      { identity: '11', name_lastname: 'Ali', class: 18, notification_permission: true },
      { identity: '12', notification_permission: false },
      { identity: '__proto__', name_lastname: 'constructor', class: 19, notification_permission: false },
    ]);
    expect(Object.getPrototypeOf(rows[2]!.values)).toBeNull();
    expect(new Set(rows.map((row) => row.id)).size).toBe(3);
    expect(rows.every((row) => row.errors === null)).toBe(true);
  });

  it('gives nothing for ignored and unmatched columns', () => {
    const columns = buildColumns(['Adı Soyadı', 'Başka'], [], studentFields, DEFAULT_IMPORT_SETTINGS);
    const ignored = columns.map((column) => ({ index: column.index, header: column.header, type: 'ignored' as const }));
    expect({ ...buildRows([['Ali', 'x']], ignored, studentFields)[0]!.values }).toEqual({});
  });
});
