import { describe, expect, it } from 'vitest';
import { formatCompactMoney, formatMoney, formatNumber, formatPercent } from './numbers';
import { formatMoneyInput, formatNumberInput, parseMoneyInput, parseNumberInput } from './number-input';

describe('money and numbers', () => {
  it.each([
    ['1234.5', '1.234,50 ₺'],
    [1234.5, '1.234,50 ₺'],
    [-1234567.891, '-1.234.567,89 ₺'],
    [0, '0,00 ₺'],
    [-0.001, '0,00 ₺'],
    [null, ''],
    ['', ''],
    ['abc', ''],
    [Number.NaN, ''],
    [{}, ''],
  ])('formatMoney(%j) is %j', (value, text) => {
    expect(formatMoney(value)).toBe(text);
  });

  it('replaces or leaves out the sign and gives the empty text', () => {
    expect(formatMoney(5, { symbol: 'TL' })).toBe('5,00 TL');
    expect(formatMoney(5, { symbol: false })).toBe('5,00');
    expect(formatMoney(undefined, { empty: '-' })).toBe('-');
  });

  it('formats numbers, percents and compact money', () => {
    expect(formatNumber(1234.56789)).toBe('1.234,568');
    expect(formatNumber('12')).toBe('12');
    expect(formatNumber(1.5, { minDecimals: 2, maxDecimals: 2 })).toBe('1,50');
    expect(formatPercent(12.5)).toBe('%12,50');
    expect(formatPercent('7', 0)).toBe('%7');
    expect(formatCompactMoney(1234567)).toBe('1,2\u00a0Mn ₺');
    expect(formatCompactMoney(950)).toBe('950 ₺');
  });
});

describe('money and number inputs', () => {
  it.each([
    ['1.234,5', 1234.5],
    ['1.234,567 ₺', 1234.56],
    ['-12,00', -12],
    ['', null],
    ['-', null],
    ['12a', null],
    [',5', 0.5],
  ])('parseMoneyInput(%j) is %j', (text, value) => {
    expect(parseMoneyInput(text)).toBe(value);
  });

  it('refuses negatives when they are switched off, and formats back', () => {
    expect(parseMoneyInput('-5', { allowNegative: false })).toBeNull();
    expect(formatMoneyInput(1234567.5)).toBe('1.234.567,50');
    expect(formatMoneyInput(-0.001)).toBe('0,00');
    expect(parseMoneyInput(formatMoneyInput(-98765.43))).toBe(-98765.43);
  });

  it('keeps number inputs whole and unsigned unless allowed', () => {
    expect(parseNumberInput('1.500')).toBe(1500);
    expect(parseNumberInput('12,7')).toBe(12);
    expect(parseNumberInput('-3')).toBeNull();
    expect(parseNumberInput('-3', { allowNegative: true })).toBe(-3);
    expect(parseNumberInput('2,75', { decimals: 1 })).toBe(2.7);
    expect(formatNumberInput(1500, { grouping: true })).toBe('1.500');
    expect(formatNumberInput(2.5, { decimals: 1 })).toBe('2,5');
  });
});
