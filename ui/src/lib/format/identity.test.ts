import { describe, expect, it } from 'vitest';
import { formatPhone, normalizePhone } from './phone';
import { formatIban, isIban, isIdentityNumber, isValidIban, normalizeIban, normalizeIdentityNumber } from './identity';

describe('phone', () => {
  it.each([
    ['+90 555 123 45 67', '(555) 123-4567'],
    ['0555 123 45 67', '(555) 123-4567'],
    ['5551234567', '(555) 123-4567'],
    ['(555) 123-4567', '(555) 123-4567'],
    ['12345', '12345'],
    ['+1 555 123 4567', '+1 555 123 4567'],
    ['0212 12', '0212 12'],
    ['555-ABC', '555-ABC'],
    ['0055512345', '0055512345'],
  ])('formatPhone(%j) is %j', (value, text) => {
    expect(formatPhone(value)).toBe(text);
  });

  it('stores 10 digits, dropping a country or trunk prefix before cutting', () => {
    expect(normalizePhone('(555) 123-4567')).toBe('5551234567');
    expect(normalizePhone('+90 555 123 45 67')).toBe('5551234567');
    expect(normalizePhone('0555 123 45 67')).toBe('5551234567');
    expect(normalizePhone('555 123 45 67 89')).toBe('5551234567');
    expect(normalizePhone(null)).toBe('');
    expect(formatPhone(null, '-')).toBe('-');
  });
});

describe('IBAN and identity number', () => {
  const iban = 'TR330006100519786457841326';
  it('masks for typing and sends without spaces', () => {
    expect(formatIban(iban)).toBe('TR 3300 0610 0519 7864 5784 1326');
    expect(formatIban('tr33 0006')).toBe('TR 3300 06');
    expect(normalizeIban('TR 3300 0610 0519 7864 5784 1326')).toBe(iban);
    expect(normalizeIban('')).toBe('');
    expect(isIban('TR 3300 0610 0519 7864 5784 1326')).toBe(true);
    expect(isIban('TR33')).toBe(false);
  });

  it('keeps 11 digits for identity numbers', () => {
    expect(normalizeIdentityNumber('123 456 789 01 99')).toBe('12345678901');
    expect(isIdentityNumber('12345678901')).toBe(true);
    expect(isIdentityNumber('1234567890')).toBe(false);
    expect(isIdentityNumber(12345678901)).toBe(false);
  });
});

describe('isValidIban', () => {
  it.each([
    ['TR330006100519786457841326', true],
    ['TR33 0006 1005 1978 6457 8413 26', true],
    ['tr330006100519786457841326', true],
    ['DE89370400440532013000', true],
    ['TR340006100519786457841326', false], // check digits
    ['TR33000610051978645784132', false], // one digit short
    ['TR3300061005197864578413260', false], // one digit over
    ['TR33000610051978645784132A', false], // Turkish ones are digits only
    ['XX330006100519786457841326', false], // no such country
    ['', false],
    [null, false],
  ])('%j is %s', (value, valid) => {
    expect(isValidIban(value)).toBe(valid);
  });
});
