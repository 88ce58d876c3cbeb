import { describe, expect, it } from 'vitest';
import { refusalTarget } from './refusal';
import { toRegistrationBody, EMPTY_REGISTRATION } from './schema';

describe('refusalTarget', () => {
  it.each([
    ['Doğrulama kodu hatalı ya da süresi dolmuş. Lütfen yeni bir kod isteyin.', 'phone_code', 4],
    ['DOĞRULAMA KODU geçersiz', 'phone_code', 4],
    ['Bu email adresiyle kayıtlı bir hesap zaten mevcut.', 'email', 1],
    ['Geçersiz email adresi girdiniz', 'email', 1],
    ['Lütfen geçerli bir telefon numarası belirtin', 'contact_phone', 1],
    ['Lütfen geçerli bir web sitesi belirtin.', 'web_site', 2],
    ['Geçerli bir vergi kimlik numarası girin; numara GİB kontrol hanesiyle uyuşmuyor.', 'tax_number', 2],
    ['Firma adı 3 ile 50 karakter arasında olmalıdır.', 'company_name', 2],
    ['Davet kodu geçersiz ya da daha önce kullanılmış.', 'invitation_code', 3],
    ['Şifre ile şifre tekrarı aynı olmalıdır.', 'password', 3],
    ['ŞİFRENİZ çok zayıf', 'password', 3],
  ])('%s → %s on step %i', (message, field, step) => {
    expect(refusalTarget(message)).toMatchObject({ field, step });
  });

  it('marks the existing-account case, and takes the first pattern when several match', () => {
    expect(refusalTarget('Bu email adresiyle kayıtlı bir hesap zaten mevcut.')?.existingAccount).toBe(true);
    expect(refusalTarget('Geçersiz email adresi')?.existingAccount).toBe(false);
    expect(refusalTarget('Telefon için gönderilen doğrulama kodu hatalı')?.field).toBe('phone_code');
  });

  it('gives nothing for a refusal about no known field', () => {
    expect(refusalTarget('Kayıt isteğiniz doğrulanamadı.')).toBeNull();
  });
});

describe('toRegistrationBody', () => {
  const values = {
    ...EMPTY_REGISTRATION,
    contact_name: 'Ayşe',
    contact_surname: 'Yılmaz',
    contact_phone: '5321234567',
    email: '  Ayse@Kurum.COM ',
    company_name: 'Bilge Koleji',
    tax_number: '1234567890',
    password: 'Guclu.Sifre1',
    phone_code: '123456',
  };

  it('normalises the e-mail, sends the tax number as a number and leaves out empty optional fields', () => {
    expect(toRegistrationBody(values)).toEqual({
      contact_name: 'Ayşe',
      contact_surname: 'Yılmaz',
      contact_phone: '5321234567',
      email: 'ayse@kurum.com',
      tax_number: 1234567890,
      company_name: 'Bilge Koleji',
      password: 'Guclu.Sifre1',
      changepassword: 'Guclu.Sifre1',
      is_invite: false,
      invitation_code: '',
      phone_code: '123456',
    });
  });

  it('keeps a tax number with a leading zero as text, and sends the web site, invitation and trap field when given', () => {
    const body = toRegistrationBody({
      ...values,
      tax_number: '0123456789',
      web_site: ' bilge.k12.tr ',
      is_invite: true,
      invitation_code: 'DAVET20261',
      company_fax: 'x',
    });
    expect(body).toMatchObject({ tax_number: '0123456789', web_site: 'bilge.k12.tr', invitation_code: 'DAVET20261', company_fax: 'x' });
  });
});
