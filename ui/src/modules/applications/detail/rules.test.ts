import { describe, expect, it } from 'vitest';
import type { DocumentFilter } from './api';
import {
  branchChangeSchema, chooseInstitutionBranch, createPackageBody, documentHref, fileSize, folderNameProblem, isDetailTab, openFolder,
  packageDefaults, packageSchema, packageValuesOf, paidPercentage, participationDays, perLessonHint, rootFilter, sameFilter,
  segmentFilter, updatePackageBody, visibleTabs, withSearch,
} from './rules';

describe('tabs', () => {
  it('names the eight tabs; packages only for an academy', () => {
    expect(visibleTabs(true).map((t) => t.title)).toEqual([
      'Kayıt Detayları', 'Ödemeler', 'Faturalar', 'Notlar', 'Dokümanlar', 'Katılım Günleri', 'Sınav Analizi', 'Paketler',
    ]);
    expect(visibleTabs(false).map((t) => t.key)).not.toContain('packages');
  });
  it.each([['detail', true], ['packages', true], ['exam-analysis', true], ['Detail', false], ['', false], ['toString', false]])(
    '%s is a tab: %s',
    (name, known) => expect(isDetailTab(name)).toBe(known),
  );
});

describe('paid percentage', () => {
  it.each([
    ['nothing paid', 0, 1000, '0.00%'],
    ['nothing paid, no fee', undefined, undefined, '0.00%'],
    ['fee 0 with a payment', 500, 0, '0.00%'],
    ['fee missing with a payment', 500, undefined, '0.00%'],
    ['unreadable fee', 500, 'abc', '0.00%'],
    ['a third', 100, 300, '33.33%'],
    ['texts', '1250.50', '5000', '25.01%'],
    ['overpaid', 1500, 1000, '150.00%'],
  ])('%s', (_name, paid, fee, text) => expect(paidPercentage(paid, fee)).toBe(text));
});

describe('participation days', () => {
  it.each([
    [[1, 9, 3], [1, 3]],
    [[0, 7, 7, '2', 2.5, null], [7, 2]],
    ['1,2', []],
    [undefined, []],
  ])('%j keeps %j', (sent, kept) => expect(participationDays(sent)).toEqual(kept));
});

describe('document filter', () => {
  const root: DocumentFilter = { student_id: '7' };
  it('walks folders, keeping the search only when opening one', () => {
    const inA = openFolder(withSearch(root, 'rapor'), 'A');
    expect(inA).toEqual({ student_id: '7', directory: 'A', search: 'rapor' });
    const deep = openFolder(openFolder(inA, 'B'), 'C');
    expect(deep.directory).toBe('A/B/C');
    expect(segmentFilter(deep, 1)).toEqual({ student_id: '7', directory: 'A/B' });
    expect(rootFilter(deep)).toEqual(root);
    expect(withSearch(deep, '')).toEqual({ student_id: '7', directory: 'A/B/C' });
  });
  it.each([
    [root, { student_id: '7' }, true],
    [root, { student_id: '7', search: '' }, true],
    [root, { student_id: '7', directory: '' }, true],
    [{ student_id: '7', directory: 'A' }, { student_id: '7', directory: 'A', search: 'x' }, false],
    [root, { student_id: '8' }, false],
  ])('%j equals %j: %s', (a, b, same) => expect(sameFilter(a, b)).toBe(same));
});

describe('folder names and document addresses', () => {
  it.each([
    ['Raporlar', null],
    ['  ', 'Lütfen klasör adını belirtin.'],
    ['a/b', 'Klasör adı "/" ya da "\\" içeremez.'],
    ['a\\b', 'Klasör adı "/" ya da "\\" içeremez.'],
    ['..', 'Klasör adı "." ya da ".." olamaz.'],
    ['.', 'Klasör adı "." ya da ".." olamaz.'],
    ['..x', null],
    ['satır\nsonu', 'Klasör adı kontrol karakteri içeremez.'],
  ])('%j', (name, problem) => expect(folderNameProblem(name)).toBe(problem));

  it.each([
    ['https://dosya.example/a b.pdf', 'https://dosya.example/a%20b.pdf'],
    ['http://127.0.0.1:8787/student-files/ab', 'http://127.0.0.1:8787/student-files/ab'],
    ['javascript:alert(1)', null],
    ['file:///etc/passwd', null],
    ['/relative', null],
    [undefined, null],
  ])('%s opens as %s', (url, href) => expect(documentHref(url)).toBe(href));

  it.each([[512, '512 B'], [1536, '1,5 KB'], [5 * 1024 * 1024, '5 MB'], [null, '-'], ['2 MB', '2 MB'], [-1, '-']])(
    'size %j is %s',
    (size, text) => expect(fileSize(size)).toBe(text),
  );
});

describe('packages', () => {
  it('defaults to one lesson, no price, today to a month later, active; month ends clamp', () => {
    expect(packageDefaults('2026-01-31')).toEqual({
      name: '', description: '', lesson_count: 1, price: 0, start_date: '2026-01-31', end_date: '2026-02-28', is_active: true,
    });
  });
  it('seeds an edit from the row, filling what is missing', () => {
    expect(packageValuesOf({ id: 1, name: 'Kamp', lesson_count: null, price: undefined, start_date: '', is_active: false }, '2026-03-10'))
      .toMatchObject({ lesson_count: 1, price: 0, start_date: '2026-03-10', end_date: '2026-04-10', is_active: false });
  });
  it.each([
    [{ name: 'K' }, 'name', 'Paket adı en az 2 karakter olmalıdır.'],
    [{ name: '  ' }, 'name', 'Paket adı gereklidir.'],
    [{ lesson_count: 0 }, 'lesson_count', 'Ders hakkı en az 1 olmalıdır.'],
    [{ lesson_count: null }, 'lesson_count', 'Ders hakkı gereklidir.'],
    [{ price: -1 }, 'price', 'Paket ücreti negatif olamaz.'],
    [{ price: null }, 'price', 'Paket ücreti gereklidir.'],
    [{ start_date: '' }, 'start_date', 'Başlangıç tarihi gereklidir.'],
    [{ end_date: '2026-01-01' }, 'end_date', 'Bitiş tarihi başlangıç tarihinden sonra olmalıdır.'],
  ])('%j: %s says %s', (patch, path, message) => {
    const result = packageSchema.safeParse({ ...packageDefaults('2026-02-01'), name: 'Kamp', ...patch });
    expect(result.success).toBe(false);
    expect(result.error?.issues.find((issue) => issue.path[0] === path)?.message).toBe(message);
  });
  it('gives the per-lesson hint only while both figures are above 0', () => {
    expect(perLessonHint(1000, 8)).toBe('Ders başı ücret: 125,00 ₺');
    expect(perLessonHint(0, 8)).toBeNull();
    expect(perLessonHint(100, 0)).toBeNull();
  });
  it('sends lessons and price as typed only when changed', () => {
    const row = { id: 5, name: 'Kamp', lesson_count: null, price: 750 };
    const values = { ...packageValuesOf(row, '2026-02-01'), lesson_count: 12, price: 900, name: 'Kamp 2' };
    expect(updatePackageBody(row, values, { name: true }, 7)).toMatchObject({ id: 5, name: 'Kamp 2', lesson_count: 1, price: 750, student_id: 7 });
    expect(updatePackageBody(row, values, { lesson_count: true, price: true }, 7)).toMatchObject({ lesson_count: 12, price: 900 });
    expect(createPackageBody(values, 7)).not.toHaveProperty('id');
  });
});

describe('branch change', () => {
  it('choosing an institution branch clears the other three', () => {
    expect(chooseInstitutionBranch(2)).toEqual({ branch_id: 2, class: null, branch: null, period: null });
  });
  it('needs all four', () => {
    const result = branchChangeSchema.safeParse({ branch_id: 2, class: null, branch: null, period: null });
    expect(result.error?.issues.map((issue) => issue.message)).toEqual(['Sınıf zorunludur.', 'Şube zorunludur.', 'Dönem zorunludur.']);
  });
});
