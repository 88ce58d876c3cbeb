import { describe, expect, it } from 'vitest';
import { DEFAULT_IMPORT_TEXTS as texts } from '../core/texts';
import { studentFields } from '../core/testing/fields';
import {
  columnButtonText,
  columnLetters,
  exampleText,
  headerRowLabel,
  isColumnSettled,
  optionSummary,
  stepLine,
} from './view-text';

describe('texts of the wizard’s views', () => {
  it.each([
    [0, 'A'],
    [25, 'Z'],
    [26, 'AA'],
    [27, 'AB'],
    [701, 'ZZ'],
    [702, 'AAA'],
    [16_383, 'XFD'],
  ])('column %i is %s', (index, letters) => {
    expect(columnLetters(index)).toBe(letters);
  });

  it('names examples, steps, buttons and option lines', () => {
    expect(studentFields.map((field) => exampleText(field, texts))).toEqual(['33333333333', 'Ali Veli', 'Options', 'Boolean', 'Text']);
    expect(stepLine('header', texts)).toBe('Adım 2 / 4: Başlık satırını seçin');
    expect(headerRowLabel(0, texts)).toBe('Satır 1');
    expect(columnButtonText({ index: 0, header: 'Ad', type: 'empty' }, texts)).toBe('Sütunu yoksay: Ad');
    expect(columnButtonText({ index: 0, header: 'Ad', type: 'ignored' }, texts)).toBe('Sütunu geri al: Ad');
    const select = {
      index: 0,
      header: 'Sınıf',
      type: 'matchedSelect' as const,
      value: 'class',
      matchedOptions: [{ entry: '8', value: 18 }, { entry: '10' }, { entry: '11' }],
    };
    expect(optionSummary(select, studentFields[2]!, texts)).toBe('Eşleşenler Sınıfı (2 Eşleşmeyenler)');
    expect(isColumnSettled(select)).toBe(false);
    expect(isColumnSettled({ ...select, type: 'matchedSelectOptions' })).toBe(true);
    expect(isColumnSettled({ index: 1, header: 'x', type: 'matchedCheckbox', value: 'c' })).toBe(true);
  });
});
