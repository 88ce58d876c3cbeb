import { afterEach, describe, expect, it, vi } from 'vitest';
import { exportXlsx, type XlsxSheetSpec } from '@/lib/export';
import { platform } from '@/platform/platform';
import type { ExamApplication } from './exam-api';
import { EXAM_FILE_SLUGS, examApplicationSheet, examRecordSheet, otherApplicationSheet, sittingText } from './exam-export';

const cells = <R,>(sheet: XlsxSheetSpec<R>) => sheet.rows.map((row, i) => sheet.columns.map((c) => (c.value ? c.value(row, i) : undefined)));

afterEach(() => vi.restoreAllMocks());

describe('the exam exports', () => {
  // The second page of a list: its rows are numbered from 1 all the same.
  const page2: ExamApplication[] = [
    { id: 11, name_lastname: 'Ece Koç', parent_phone: '5321112233', created_at: '2026-02-03 10:00:00',
      exam_session_detail: { name: 'Bursluluk', exam_at: '2026-03-07', exam_hour: '10:00:00' }, exam_class_detail: { name: '8. Sınıf' } },
    { id: 12, name_lastname: 'Can Er', parent_phone: '5320000000', created_at: '2026-02-04', exam_session_detail: null, exam_class_detail: null },
  ];

  it('write the applications with their sitting text, "-" without sitting or class', () => {
    const sheet = examApplicationSheet(page2);
    expect([sheet.name, sheet.columns.map((c) => [c.header, c.width])]).toEqual([
      'Sınav Başvuruları',
      [['ID', 10], ['Adı Soyadı', 24], ['Veli Telefon', 24], ['Sınıfı', 60], ['Sınav Oturumu', 60], ['Başvuru Tarihi', 24]],
    ]);
    expect(sheet.columns[0]!.align).toBe('right');
    expect(cells(sheet)).toEqual([
      [1, 'Ece Koç', '5321112233', '8. Sınıf', 'Bursluluk - 07.03.2026 - 10:00', '03.02.2026'],
      [2, 'Can Er', '5320000000', '-', '-', '04.02.2026'],
    ]);
    expect(sittingText(undefined)).toBe('-');
  });

  it('write the registrations and the other applications in their columns', () => {
    const records = examRecordSheet([{ id: 5, name_lastname: 'Ali', identity: 12345678901, phone: '5465555555', created_at: '2026-01-09 08:00:00' }]);
    expect(records.columns.map((c) => [c.header, c.width])).toEqual([['ID', 10], ['Adı Soyadı', 24], ['Telefon', 24], ['T.C. Kimlik', 60], ['Kayıt Tarihi', 24]]);
    expect(cells(records)).toEqual([[1, 'Ali', '5465555555', '12345678901', '09.01.2026']]);
    const others = otherApplicationSheet([{ id: 9, name_lastname: 'Ada', phone: '5321234567', class_detail: { name: '9. Sınıf' }, created_at: '2026-01-10' }]);
    expect([others.name, cells(others)]).toEqual(['Diğer Başvurular', [[1, 'Ada', '5321234567', '9. Sınıf', '10.01.2026']]]);
  });

  it.each([
    [EXAM_FILE_SLUGS.records, 'sinav_kayitlari_05032026_143015.xlsx'],
    [EXAM_FILE_SLUGS.applications, 'sinav_basvurulari_05032026_143015.xlsx'],
    [EXAM_FILE_SLUGS.others, 'diğer_basvurular_05032026_143015.xlsx'],
  ])('name the %s file by the instant', async (fileSlug, name) => {
    const save = vi.spyOn(platform, 'saveFile').mockResolvedValue();
    await exportXlsx({ sheets: [examRecordSheet([])], fileSlug }, new Date('2026-03-05T14:30:15Z'));
    expect(save.mock.calls[0]![0].filename).toBe(name);
  });
});
