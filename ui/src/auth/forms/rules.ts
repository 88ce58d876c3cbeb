import { z } from 'zod';
import { isEmailAddress } from '@/lib/format';

/** Each rule gives the first problem of a value as its message, or null. */
export type Rule = (value: string) => string | null;

/** Sign-in and registration. */
export const emailRule: Rule = (raw) => {
  const value = raw.trim();
  if (value === '') return 'Email adresi zorunludur';
  if (!isEmailAddress(value)) return 'Geçersiz email adresi girdiniz';
  if (value.length < 3) return 'Minimum 3 karakter';
  if (value.length > 50) return 'Maksimum 50 karakter';
  return null;
};

export const passwordRule: Rule = (value) => {
  if (value === '') return 'Şifre zorunludur';
  if (value.length < 3) return 'Minimum 3 karakter';
  if (value.length > 50) return 'Maksimum 50 karakter';
  return null;
};

export const STRONG_PASSWORD_MESSAGE =
  '8 Karakter, Bir Büyük Harf, Bir Küçük Harf, Bir Sayı ve Bir Özel Durum Karakteri İçermelidir';

export const isStrongPassword = (value: string): boolean =>
  value.length >= 8 && /[A-Z]/.test(value) && /[a-z]/.test(value) && /[0-9]/.test(value) && /[^A-Za-z0-9]/.test(value);

/** Reset and registration: the empty message differs per form. */
export const strongPasswordRule =
  (emptyMessage: string): Rule =>
  (value) => {
    if (value === '') return emptyMessage;
    return isStrongPassword(value) ? null : STRONG_PASSWORD_MESSAGE;
  };

/** The revenue administration's check digit of a ten-digit tax identification number. */
export function hasValidTaxCheckDigit(number: string): boolean {
  if (!/^\d{10}$/.test(number)) return false;
  let sum = 0;
  for (let i = 0; i < 9; i++) {
    const r = (Number(number[i]) + 9 - i) % 10;
    let p = (r * 2 ** (9 - i)) % 9;
    if (r !== 0 && p === 0) p = 9;
    sum += p;
  }
  return (10 - (sum % 10)) % 10 === Number(number[9]);
}

export const taxNumberRule: Rule = (value) => {
  if (value === '') return 'Vergi numarası zorunludur.';
  if (!/^\d+$/.test(value)) return 'Vergi numarası yalnızca rakamlardan oluşmalıdır.';
  if (value.length < 10) return 'Minimum 10 karakter girin';
  if (value.length > 10) return 'Maksimum 10 karakter girin';
  if (!hasValidTaxCheckDigit(value)) return 'Geçerli bir vergi kimlik numarası girin; numara GİB kontrol hanesiyle uyuşmuyor.';
  return null;
};

export const mobilePhoneRule: Rule = (value) => {
  if (value === '') return 'Lütfen telefon numaranızı belirtin';
  if (!/^\d{10}$/.test(value)) return 'Lütfen geçerli bir telefon numarası belirtin';
  if (!value.startsWith('5')) return 'Cep telefonu numaranızı başında 0 olmadan, 5 ile başlayacak şekilde girin';
  return null;
};

const WEB_SITE = /^(https?:\/\/)?([a-z0-9]([a-z0-9-]*[a-z0-9])?\.)+[a-z]{2,}\/?$/;

export const webSiteRule: Rule = (raw) => {
  const value = raw.trim();
  if (value === '' || WEB_SITE.test(value.toLocaleLowerCase('tr-TR'))) return null;
  return 'Lütfen geçerli bir web sitesi belirtin.';
};

export const lengthRule =
  (emptyMessage: string, tooShort: string, tooLong: string, min = 3, max = 50): Rule =>
  (raw) => {
    const value = raw.trim();
    if (value === '') return emptyMessage;
    if (value.length < min) return tooShort;
    if (value.length > max) return tooLong;
    return null;
  };

/** Six characters of a code sent by e-mail or SMS. */
export const exactLengthRule =
  (length: number, message: string, emptyMessage = message): Rule =>
  (value) => {
    if (value === '') return emptyMessage;
    return [...value].length === length ? null : message;
  };

/** A rule as a zod text schema, so forms report exactly the rule's message. */
export const ruled = (rule: Rule) =>
  z.string().superRefine((value, context) => {
    const message = rule(value);
    if (message !== null) context.addIssue({ code: 'custom', message });
  });

/** Digits only, at most ten, shown as "(###) ###-####". */
export const phoneDigits = (input: string): string => input.replace(/\D/g, '').slice(0, 10);

/** The tax number field keeps digits only, at most ten. */
export const taxNumberDigits = (input: string): string => input.replace(/\D/g, '').slice(0, 10);

export function formatPhone(digits: string): string {
  const d = phoneDigits(digits);
  if (d.length === 0) return '';
  if (d.length <= 3) return `(${d}`;
  if (d.length <= 6) return `(${d.slice(0, 3)}) ${d.slice(3)}`;
  return `(${d.slice(0, 3)}) ${d.slice(3, 6)}-${d.slice(6)}`;
}
