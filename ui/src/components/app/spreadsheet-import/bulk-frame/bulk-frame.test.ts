import { describe, expect, it } from 'vitest';
import { historyStatusBadge, templateFileName } from './bulk-frame';

describe('the bulk page frame', () => {
  it('names a template by the local wall clock', () => {
    expect(templateFileName('toplu_ogrenci_islemleri', new Date(2024, 2, 5, 14, 30, 15))).toBe(
      'toplu_ogrenci_islemleri_05032024_143015.xlsx',
    );
    expect(templateFileName('toplu_odeme_islemleri', new Date(2024, 11, 31, 9, 5, 7))).toBe(
      'toplu_odeme_islemleri_31122024_090507.xlsx',
    );
  });

  it.each([
    [true, 'Tamamlandı', 'success'],
    [1, 'Tamamlandı', 'success'],
    [false, 'Devam ediyor', 'warning'],
    [null, 'Devam ediyor', 'warning'],
    [0, 'Devam ediyor', 'warning'],
  ])('shows status %j as %s', (status, label, tone) => {
    expect(historyStatusBadge({ transaction_status: status })).toEqual({ label, tone });
  });
});
