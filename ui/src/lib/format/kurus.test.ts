import { describe, expect, it } from 'vitest';
import { addMoney, kurusToNumber, kurusToText, sumKurus, toKurus } from './kurus';

describe('kuruş', () => {
  it.each([
    [1234.5, 123450],
    ['1234.5', 123450],
    [' 1234.50 ', 123450],
    ['-0.30', -30],
    [0.1 + 0.2, 30],
    [1.005, 101], // its decimal digits, not its binary value
    ['2.675', 268],
    ['.5', 50],
    ['7', 700],
    [-0, 0],
    [1e-7, 0],
    ['', null],
    ['12,5', null],
    ['1.2.3', null],
    ['abc', null],
    [null, null],
    [Number.NaN, null],
    [Number.POSITIVE_INFINITY, null],
  ])('toKurus(%j) is %j', (value, kurus) => {
    expect(toKurus(value)).toBe(kurus);
  });

  it('adds values whose floating sum is inexact', () => {
    expect(0.1 + 0.2).not.toBe(0.3);
    expect(addMoney(0.1, 0.2)).toBe(0.3);
    expect(addMoney('1000.10', 2000.2, '-0.3')).toBe(3000);
    expect(sumKurus([19.99, 19.99, 19.99, null, 'x'])).toBe(5997);
    // Ten thousand ledger rows of 0.07: a floating sum drifts, the kuruş sum does not.
    expect(kurusToNumber(sumKurus(Array.from({ length: 10_000 }, () => 0.07)))).toBe(700);
  });

  it('goes back to a wire number and to plain text', () => {
    expect(kurusToNumber(123456)).toBe(1234.56);
    expect(kurusToText(123405)).toBe('1234.05');
    expect(kurusToText(-5)).toBe('-0.05');
  });
});
