import { describe, expect, it } from 'vitest';
import { sortRows, trimmedFilters } from './rows';

describe('sortRows', () => {
  const rows = [
    { id: 2, created_at: '2026-01-02 10:00:00' },
    { id: 1, created_at: '2026-01-01 10:00:00' },
    { id: 3, created_at: '2026-01-02 10:00:00' },
  ];
  it.each([
    ['', [3, 2, 1]],
    ['asc', [1, 2, 3]],
    ['desc', [3, 2, 1]],
  ] as const)('%j', (sortBy, ids) => {
    expect(sortRows(rows, sortBy).map((row) => row.id)).toEqual(ids);
  });
});

describe('trimmedFilters', () => {
  it('trims the texts only', () => {
    expect(trimmedFilters({ name: '  Ali ', classes: 2, phone: '' })).toEqual({ name: 'Ali', classes: 2, phone: '' });
  });
});
