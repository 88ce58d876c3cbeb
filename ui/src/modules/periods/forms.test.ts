import { describe, expect, it } from 'vitest';
import { periodSchema } from './forms';

describe('period form', () => {
  it.each([
    ['', 'Lütfen dönem adını belirtin.'],
    ['   ', 'Lütfen dönem adını belirtin.'],
    ['A', 'Lütfen dönem adını en az 2 karakter belirtin'],
    [' A ', 'Lütfen dönem adını en az 2 karakter belirtin'],
    ['2026', null],
  ])('name %j', (name, message) => {
    const result = periodSchema.safeParse({ name, is_active: false });
    expect(result.success ? null : result.error.issues[0]?.message).toBe(message);
  });
});
