import { describe, expect, it } from 'vitest';
import {
  autoMatchColumns,
  buildColumns,
  chooseColumnField,
  chooseSelectOption,
  findBestField,
  ignoreColumn,
  restoreColumn,
  unmatchedRequiredFields,
} from './columns';
import { studentFields } from './testing/fields';
import { DEFAULT_IMPORT_SETTINGS, type ColumnState, type ImportField } from './types';

const settings = DEFAULT_IMPORT_SETTINGS;
const input = (key: string, label: string, extra: Partial<ImportField> = {}): ImportField => ({
  key,
  label,
  fieldType: { type: 'input' },
  ...extra,
});
const summary = (columns: ColumnState[]) => columns.map((c) => [c.header, c.type, 'value' in c ? c.value : null]);

describe('findBestField', () => {
  const fields = [input('name_lastname', 'Adı Soyadı')];
  it.each([
    ['Adı Soyadı', 'name_lastname'],
    ['Adi Soyadi', 'name_lastname'],
    ['adı soyadı', 'name_lastname'],
    ['Ad Soyad', 'name_lastname'],
    ['ADI SOYADI', null],
    ['name_lastnam', 'name_lastname'],
  ])('%j matches %s', (header, key) => {
    expect(findBestField(header, fields, 2)?.key ?? null).toBe(key);
  });

  it('counts alternate names and keeps the first of equally near fields', () => {
    const fields = [input('a', 'Telefon'), input('b', 'Veli Telefon', { alternateMatches: ['GSM'] }), input('c', 'Telefom')];
    expect(findBestField('GSM', fields, 0)?.key).toBe('b');
    expect(findBestField('Telefon', fields, 2)?.key).toBe('a');
    expect(findBestField('Telefox', fields, 2)?.key).toBe('a');
  });

  it('takes a key that names the header even when an earlier label is nearer than the threshold', () => {
    const fields = [input('x', 'Email'), input('identity', 'TC Kimlik No')];
    expect(findBestField('identity', fields, 2)?.key).toBe('identity');
    expect(findBestField('identity', [input('identity', 'TC Kimlik No')], 2)?.key).toBe('identity');
  });

  it('respects the distance setting', () => {
    expect(findBestField('Ad Soyad', fields, 1)).toBeNull();
  });
});

describe('automatic matching', () => {
  it('leaves a field to the header nearer its key; on equal distance the later column wins', () => {
    const fields = [input('identity', 'TC Kimlik No')];
    const near = buildColumns(['TC Kimlik No', 'TC Kimlik No.'], [], fields, settings);
    expect(summary(near)).toEqual([
      ['TC Kimlik No', 'matched', 'identity'],
      ['TC Kimlik No.', 'empty', null],
    ]);
    const tie = buildColumns(['TC Kimlik No.', 'TC Kimlik No,'], [], fields, settings);
    expect(summary(tie)).toEqual([
      ['TC Kimlik No.', 'empty', null],
      ['TC Kimlik No,', 'matched', 'identity'],
    ]);
    const keyCloser = buildColumns(['TC Kimlik No', 'identity'], [], fields, settings);
    expect(summary(keyCloser)).toEqual([
      ['TC Kimlik No', 'empty', null],
      ['identity', 'matched', 'identity'],
    ]);
  });

  it('gives each field type its state and matches select values to options by value or label', () => {
    const data = [
      ['1', '8', 'Evet', 'x'],
      ['2', '19', 'hayır', 'y'],
      ['3', '8', '', 'z'],
    ];
    const columns = buildColumns(['TC Kimlik No', 'Sınıfı', 'Bildirim İzinleri', 'Başka'], data, studentFields, settings);
    expect(columns).toEqual([
      { index: 0, header: 'TC Kimlik No', type: 'matched', value: 'identity' },
      {
        index: 1,
        header: 'Sınıfı',
        type: 'matchedSelectOptions',
        value: 'class',
        matchedOptions: [
          { entry: '8', value: 18 },
          { entry: '19', value: 19 },
        ],
      },
      { index: 2, header: 'Bildirim İzinleri', type: 'matchedCheckbox', value: 'notification_permission' },
      { index: 3, header: 'Başka', type: 'empty' },
    ]);
  });

  it('leaves select values open when one has no option or automatic option matching is off', () => {
    const data = [['8'], ['10'], ['8']];
    const [partly] = buildColumns(['Sınıfı'], data, studentFields, settings);
    expect(partly).toMatchObject({ type: 'matchedSelect', matchedOptions: [{ entry: '8', value: 18 }, { entry: '10' }] });
    const [manual] = buildColumns(['Sınıfı'], data, studentFields, { ...settings, autoMapSelectValues: false });
    expect(manual).toMatchObject({ type: 'matchedSelect', matchedOptions: [{ entry: '8' }, { entry: '10' }] });
  });

  it('keeps columns empty when automatic matching is off', () => {
    const columns = buildColumns(['Adı Soyadı'], [], studentFields, { ...settings, autoMapHeaders: false });
    expect(summary(columns)).toEqual([['Adı Soyadı', 'empty', null]]);
    expect(summary(autoMatchColumns(columns, [], studentFields, settings))).toEqual([['Adı Soyadı', 'matched', 'name_lastname']]);
  });

  it('treats prototype names as plain headers and values', () => {
    const data = [['__proto__', 'constructor']];
    const columns = buildColumns(['__proto__', 'Sınıfı'], [['x', '__proto__'], ...data], studentFields, settings);
    expect(columns[1]).toMatchObject({ type: 'matchedSelect', matchedOptions: [{ entry: '__proto__' }, { entry: 'constructor' }] });
  });
});

describe('changing matches by hand', () => {
  const data = [['1', 'Ali', '8']];
  const start = () => buildColumns(['TC Kimlik No', 'Adı Soyadı', 'Sınıf'], data, studentFields, settings);

  it('moves a field to the chosen column and says when another column lost it', () => {
    const nameField = studentFields[1]!;
    const { columns, cleared } = chooseColumnField(start(), 0, nameField, data, settings);
    expect(cleared).toBe(true);
    expect(summary(columns)).toEqual([
      ['TC Kimlik No', 'matched', 'name_lastname'],
      ['Adı Soyadı', 'empty', null],
      ['Sınıf', 'matchedSelectOptions', 'class'],
    ]);
    const again = chooseColumnField(columns, 1, studentFields[4]!, data, settings);
    expect(again.cleared).toBe(false);
  });

  it('empties a column headed by the field label even when it held another field', () => {
    const moved = chooseColumnField(start(), 1, studentFields[4]!, data, settings).columns;
    const { columns, cleared } = chooseColumnField(moved, 0, studentFields[1]!, data, settings);
    expect(cleared).toBe(true);
    expect(summary(columns)[1]).toEqual(['Adı Soyadı', 'empty', null]);
  });

  it('ignores and restores a column, and completes a select column option by option', () => {
    const ignored = ignoreColumn(start(), 1);
    expect(summary(ignored)[1]).toEqual(['Adı Soyadı', 'ignored', null]);
    expect(summary(restoreColumn(ignored, 1))[1]).toEqual(['Adı Soyadı', 'empty', null]);

    const columns = buildColumns(['Sınıfı'], [['8'], ['10'], ['11']], studentFields, settings);
    const one = chooseSelectOption(columns, 0, '10', 19);
    expect(one[0]).toMatchObject({ type: 'matchedSelect' });
    const both = chooseSelectOption(one, 0, '11', 19);
    expect(both[0]).toMatchObject({ type: 'matchedSelectOptions', matchedOptions: [{ entry: '8', value: 18 }, { entry: '10', value: 19 }, { entry: '11', value: 19 }] });
    expect(chooseSelectOption(both, 0, '8', undefined)[0]).toMatchObject({ type: 'matchedSelect' });
  });

  it('lists required fields that no column holds', () => {
    const ignored = ignoreColumn(start(), 1);
    expect(unmatchedRequiredFields(ignored, studentFields).map((field) => field.key)).toEqual(['name_lastname']);
    expect(unmatchedRequiredFields(start(), studentFields)).toEqual([]);
  });
});
