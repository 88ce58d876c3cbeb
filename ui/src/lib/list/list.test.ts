import { describe, expect, it } from 'vitest';
import { columnWidth, estimateActionsWidth, estimateHeaderWidth, fitColumnWidths } from './column-width';
import { personDisplayName } from './display-name';
import { toList, toPagedResult } from './paged-result';
import { pageCount, pagerWindow } from './pager';
import { readSearch, writeSearch } from './url-sync';

describe('PagedResult', () => {
  it.each([
    ['an envelope with numbers as text', { results: [1, 2], totalResults: '42', limit: '10' },
      { results: [1, 2], page: 1, limit: 10, totalResults: 42, totalPages: 5 }],
    ['a bare list', ['a', 'b', 'c'], { results: ['a', 'b', 'c'], page: 1, limit: 3, totalResults: 3, totalPages: 1 }],
    ['an envelope with every field', { results: [1], page: '2', limit: 1, totalResults: 9, totalPages: '9' },
      { results: [1], page: 2, limit: 1, totalResults: 9, totalPages: 9 }],
    ['nothing', null, { results: [], page: 1, limit: 0, totalResults: 0, totalPages: 0 }],
    ['results that are not a list', { results: 'x', totalResults: 'many' },
      { results: [], page: 1, limit: 0, totalResults: 0, totalPages: 0 }],
    ['a limit of 0 with rows', { results: [1], limit: 0 }, { results: [1], page: 1, limit: 0, totalResults: 1, totalPages: 1 }],
  ])('%s', (_name, response, expected) => {
    expect(toPagedResult(response)).toEqual(expected);
  });

  it('reads lookups as lists', () => {
    expect(toList([{ id: 1 }])).toEqual([{ id: 1 }]);
    expect(toList({ results: [1] })).toEqual([]);
  });
});

describe('pager', () => {
  it.each([
    [1, 10, '1 2 3 4 5 … 10'],
    [5, 10, '1 … 4 5 6 … 10'],
    [9, 10, '1 … 6 7 8 9 10'],
    [4, 10, '1 2 3 4 5 … 10'],
    [7, 10, '1 … 6 7 8 9 10'],
    [6, 10, '1 … 5 6 7 … 10'],
    [3, 7, '1 2 3 4 5 6 7'],
    [1, 1, '1'],
    [1, 0, ''],
  ])('current %i of %i: %s', (current, total, shown) => {
    expect(pagerWindow(current, total).map((i) => (i === 'gap' ? '…' : i)).join(' ')).toBe(shown);
  });

  it('counts server pages from the totals when the answer has none', () => {
    expect([pageCount(4, 100, 10), pageCount(0, 41, 10), pageCount(undefined, 0, 10), pageCount(0, 5, 0)]).toEqual([4, 5, 1, 1]);
  });
});

describe('column widths', () => {
  it.each([
    ['Açıklaması', 106],
    ['', 36],
    ['İşlemler', 88],
    ['Tel. No (2)', 36 + 67],
  ])('the header %j needs %i', (title, width) => {
    expect(estimateHeaderWidth(title)).toBe(width);
  });

  it('gives the actions column room for the widest row of buttons', () => {
    const sil = { label: 'Sil' };
    expect(estimateActionsWidth([])).toBe(110);
    expect(estimateActionsWidth([[sil]])).toBe(110);
    // "Kesin Kayıt" 68 + 24, "Sil" 18 + 24, the gap, the cell's padding.
    expect(estimateActionsWidth([[sil], [{ label: 'Kesin Kayıt' }, sil]])).toBe(162);
    expect(estimateActionsWidth([[{ label: 'Detay' }, sil]])).toBe(129);
    expect(estimateActionsWidth([[{ label: 'Kesin Kayıt' }, sil, { label: 'Düzenle' }]])).toBe(110);
    expect(estimateActionsWidth([[{ label: 'Uzun bir etiket', icon: true }, { label: 'Bir başka uzun etiket', icon: true }]])).toBe(110);
  });

  it('takes the larger of size and header, and a minimum between them', () => {
    expect(columnWidth({ kind: 'text', title: 'Ad' })).toEqual({ width: 180, min: 135 });
    expect(columnWidth({ kind: 'money', title: 'Tutar', size: 100 })).toEqual({ width: 100, min: 100 });
    expect(columnWidth({ kind: 'date', title: 'Açıklaması' })).toEqual({ width: 130, min: 110 });
    expect(columnWidth({ kind: 'number', title: 'Açıklaması', size: 80 })).toEqual({ width: 106, min: 106 });
    expect(columnWidth({ kind: 'badge', title: 'D' })).toEqual({ width: 140, min: 119 });
    expect(columnWidth({ kind: 'custom', title: 'X', size: 200, minSize: 60 })).toEqual({ width: 200, min: 60 });
    // Squeezed, a header of several words may wrap: its widest word bounds the minimum.
    expect(columnWidth({ kind: 'text', title: 'T.C. Kimlik Numarası', size: 120, minSize: 80 })).toEqual({ width: 169, min: 94 });
  });

  it('shrinks toward the minimums in proportion, or leaves the widths to scroll', () => {
    const columns = [{ width: 180, min: 135 }, { width: 140, min: 124 }, { width: 110, min: 110 }];
    // Σwidth 430, Σmin 369: at 400 the spare 31 of 61 is shared out.
    expect(fitColumnWidths(columns, 400)).toEqual({ widths: [157, 132, 110], overflows: false });
    expect(fitColumnWidths(columns, 430)).toEqual({ widths: [180, 140, 110], overflows: false });
    // Room to spare: the columns grow in proportion to fill it (rounding to the first); a fixed one stays.
    expect(fitColumnWidths(columns, 500)).toEqual({ widths: [211, 162, 127], overflows: false });
    expect(fitColumnWidths([{ width: 180, min: 135 }, { width: 110, min: 110, fixed: true }], 400)).toEqual({ widths: [290, 110], overflows: false });
    expect(fitColumnWidths(columns, 368)).toEqual({ widths: [180, 140, 110], overflows: true });
    expect(fitColumnWidths(columns, 369)).toEqual({ widths: [135, 124, 110], overflows: false });
  });
});

describe('person display name', () => {
  it.each([
    [{ name_lastname: 'Ayşe Yılmaz', name: 'x', surname: 'y' }, 'Ayşe Yılmaz'],
    [{ name: 'Ali', surname: 'Veli' }, 'Ali Veli'],
    [{ first_name: 'Can', last_name: 'Er' }, 'Can Er'],
    [{ name: 'Deniz', last_name: 'Ak' }, 'Deniz Ak'],
    [{ first_name: 'Ece', surname: 'Su' }, 'Ece Su'],
    [{ name: 'Fatma', surname: '  ' }, 'Fatma'],
    [{ first_name: 'Gül' }, 'Gül'],
    [{ name_lastname: '', id: 4 }, 'İsimsiz'],
    [null, 'İsimsiz'],
  ])('%j is %j', (record, name) => {
    expect(personDisplayName(record)).toBe(name);
  });
});

describe('address values', () => {
  const defaults = { page: 1, status: '', active: false, ids: [] as number[], tags: [] as string[], from: new Date(0) };
  const keys = Object.keys(defaults);

  it('writes what differs from the defaults and keeps parameters it does not own', () => {
    const values = { ...defaults, page: 3, status: 'Ali Veli', active: true, ids: [1, 2], from: new Date('2024-03-01T00:00:00Z') };
    expect(writeSearch('tab=2&page=9', keys, values, defaults)).toBe(
      'tab=2&page=3&status=Ali+Veli&active=true&ids=1&ids=2&from=2024-03-01T00%3A00%3A00.000Z',
    );
    expect(writeSearch('page=3&status=x', keys, defaults, defaults)).toBe('');
  });

  it('reads back by the type of the default', () => {
    const read = readSearch('page=3&status=active&active=1&ids=4&ids=5&tags=a&from=2024-03-01T00:00:00.000Z', keys, { ...defaults, ids: [0] });
    expect(read).toEqual({ page: 3, status: 'active', active: true, ids: [4, 5], tags: ['a'], from: new Date('2024-03-01T00:00:00Z') });
    expect(readSearch('page=x&active=maybe', ['page', 'active', 'status'], defaults)).toEqual({ page: 1, active: false, status: '' });
  });
});
