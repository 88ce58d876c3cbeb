import { describe, expect, it } from 'vitest';
import {
  emailRule,
  formatPhone,
  hasValidTaxCheckDigit,
  mobilePhoneRule,
  passwordRule,
  STRONG_PASSWORD_MESSAGE,
  strongPasswordRule,
  taxNumberRule,
  webSiteRule,
} from './rules';

describe('emailRule', () => {
  it.each([
    ['ayse@kurum.com.tr', null],
    ['  Ayse.Yilmaz@Kurum.COM  ', null],
    ["o'brien+okul@ornek.org", null],
    ['"ayse yilmaz"@ornek.org', null],
    ['öğretmen@okul.com', null],
    ['a@b.co', null],
    ['', 'Email adresi zorunludur'],
    ['   ', 'Email adresi zorunludur'],
    ['ayse', 'Geçersiz email adresi girdiniz'],
    ['ayse@kurum', 'Geçersiz email adresi girdiniz'],
    ['ayse@@kurum.com', 'Geçersiz email adresi girdiniz'],
    ['ayse..yilmaz@kurum.com', 'Geçersiz email adresi girdiniz'],
    ['ayse@kurum.c0m1', 'Geçersiz email adresi girdiniz'],
    ['ayse@-kurum.com', 'Geçersiz email adresi girdiniz'],
    [`${'a'.repeat(40)}@kurum.com.tr`, 'Maksimum 50 karakter'],
  ])('%j → %s', (value, message) => {
    expect(emailRule(value)).toBe(message);
  });
});

describe('passwordRule', () => {
  it.each([
    ['', 'Şifre zorunludur'],
    ['ab', 'Minimum 3 karakter'],
    ['abc', null],
    [' a ', null],
    ['x'.repeat(50), null],
    ['x'.repeat(51), 'Maksimum 50 karakter'],
  ])('%j → %s', (value, message) => {
    expect(passwordRule(value)).toBe(message);
  });
});

describe('strongPasswordRule', () => {
  const rule = strongPasswordRule('Şifre gerekli');
  it.each([
    ['', 'Şifre gerekli'],
    ['Demo.Yon1', null],
    ['Aa1!aaaa', null],
    ['Aa1!aaa', STRONG_PASSWORD_MESSAGE],
    ['aa1!aaaa', STRONG_PASSWORD_MESSAGE],
    ['AA1!AAAA', STRONG_PASSWORD_MESSAGE],
    ['Aaa!aaaa', STRONG_PASSWORD_MESSAGE],
    ['Aa1aaaaa', STRONG_PASSWORD_MESSAGE],
    // Non-ASCII letters count as special characters, not as capitals or small letters.
    ['ÇĞİ1çğış', STRONG_PASSWORD_MESSAGE],
    ['Ab1çdefg', null],
  ])('%j → %s', (value, message) => {
    expect(rule(value)).toBe(message);
  });
});

describe('tax number', () => {
  it.each([
    ['1234567890', true],
    ['0000000000', false],
    ['1234567892', false],
    ['7050000015', false],
  ])('check digit of %s', (number, valid) => {
    expect(hasValidTaxCheckDigit(number)).toBe(valid);
  });

  it('accepts the numbers whose tenth digit the rule computes, and only that digit', () => {
    const body = '123456789';
    const valid = [...'0123456789'].filter((last) => hasValidTaxCheckDigit(body + last));
    expect(valid).toHaveLength(1);
    expect(taxNumberRule(body + valid[0])).toBeNull();
  });

  it.each([
    ['', 'Vergi numarası zorunludur.'],
    ['12345abcde', 'Vergi numarası yalnızca rakamlardan oluşmalıdır.'],
    ['123456789', 'Minimum 10 karakter girin'],
    ['12345678901', 'Maksimum 10 karakter girin'],
    ['0000000000', 'Geçerli bir vergi kimlik numarası girin; numara GİB kontrol hanesiyle uyuşmuyor.'],
  ])('%j → %s', (value, message) => {
    expect(taxNumberRule(value)).toBe(message);
  });
});

describe('registration phone and web site', () => {
  it.each([
    ['', 'Lütfen telefon numaranızı belirtin'],
    ['532123456', 'Lütfen geçerli bir telefon numarası belirtin'],
    ['2161234567', 'Cep telefonu numaranızı başında 0 olmadan, 5 ile başlayacak şekilde girin'],
    ['5321234567', null],
  ])('phone %j → %s', (value, message) => {
    expect(mobilePhoneRule(value)).toBe(message);
  });

  it.each(['', 'bilgekoleji.k12.tr', 'https://www.bilgekoleji.com', 'HTTP://Bilge.Com.TR/'])('web site %j is accepted', (value) => {
    expect(webSiteRule(value)).toBeNull();
  });

  it.each(['bilgekoleji', 'ftp://bilge.com', 'bilge..com', 'https://', 'bilge koleji.com'])('web site %j is refused', (value) => {
    expect(webSiteRule(value)).toBe('Lütfen geçerli bir web sitesi belirtin.');
  });

  it.each([
    ['', ''],
    ['5', '(5'],
    ['5321', '(532) 1'],
    ['5321234567', '(532) 123-4567'],
    ['(532) 123-45678', '(532) 123-4567'],
  ])('formats %j as %j', (digits, shown) => {
    expect(formatPhone(digits)).toBe(shown);
  });
});
