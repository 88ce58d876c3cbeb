import { describe, expect, it } from 'vitest';
import { isWebAddress, previewVerdict } from './preview';

describe('first-sheet verdict', () => {
  it.each([
    [60, 3, 'alignment'],
    [4, 3, 'alignment'],
    [60, 2, 'clean'],
    [4, 0, 'too-few'],
    [5, 0, 'clean'],
  ] as const)('%d answers with %d multi-marked: %s', (answeredCount, multiMarked, verdict) => {
    expect(previewVerdict({ answeredCount, multiMarked })).toBe(verdict);
  });

  it.each([
    ['http://127.0.0.1:8787/uploads/a.png', true], ['https://omr.tarvona.com.tr/x.png', true],
    ['javascript:alert(1)', false], ['file:///etc/passwd', false], ['uploads/a.png', false], ['', false],
  ])('opens %s outside: %s', (address, opens) => {
    expect(isWebAddress(address)).toBe(opens);
  });
});
