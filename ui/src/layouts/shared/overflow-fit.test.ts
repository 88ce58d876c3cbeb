import { describe, expect, it } from 'vitest';
import { visibleCount } from './overflow-fit';

describe('visibleCount', () => {
  it.each([
    ['everything fits exactly', [100, 100, 100], 316, 8, null, 3],
    ['one pixel short moves entries out', [100, 100, 100], 315, 8, null, 1],
    ['the measured "Daha Fazla" width counts', [100, 100, 100], 315, 8, 90, 2],
    ['nothing fits beside "Daha Fazla"', [200], 150, 8, null, 0],
    ['no entries', [], 0, 8, null, 0],
  ])('%s', (_name, widths, available, gap, more, expected) => {
    expect(visibleCount(widths, available, gap, more)).toBe(expected);
  });
});
