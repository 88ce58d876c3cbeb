import { describe, expect, it } from 'vitest';
import { dateDisplayText } from './date-text';

const at = (iso: string) => new Date(`${iso}Z`);

describe('dateDisplayText', () => {
  it.each([
    ['2024-03-05T14:30:15', 'yyyy-mm-dd', '2024-03-05 14:30:15'],
    ['2024-03-05T14:30:00', 'yyyy-mm-dd', '2024-03-05 14:30'],
    ['2024-03-05T00:00:00', 'yyyy-mm-dd', '2024-03-05'],
    ['2024-03-05T23:59:59.600', 'yyyy-mm-dd', '2024-03-06'],
    ['2024-03-05T14:30:14.500', 'yyyy-mm-dd', '2024-03-05 14:30:15'],
    ['2024-03-05T14:30:00', 'DD.MM.YYYY', '05.03.2024 14:30'],
    ['2024-03-05T00:00:00', 'dd/mm/yyyy (mm)', '05/03/2024 (mm)'],
    ['1899-12-31T14:30:00', 'yyyy-mm-dd', '14:30'],
    ['1899-12-30T00:00:00', 'yyyy-mm-dd', '00:00'],
  ])('%s in %s reads %s', (iso, format, text) => {
    expect(dateDisplayText(at(iso), format)).toBe(text);
  });

  it('gives nothing for an invalid date', () => {
    expect(dateDisplayText(new Date(Number.NaN), 'yyyy-mm-dd')).toBe('');
  });
});
