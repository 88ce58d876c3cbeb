import { z } from 'zod';
import type { RegistrationBody } from '../api';
import {
  emailRule,
  lengthRule,
  mobilePhoneRule,
  ruled,
  strongPasswordRule,
  taxNumberRule,
  webSiteRule,
} from '../forms/rules';

const personName = (empty: string) => ruled(lengthRule(empty, 'Minimum 3 karakter belirtin', 'Maksimum 50 karakter belirtin'));

export const registrationSchema = z
  .object({
    contact_name: personName('İletişim için adınızı belirtin.'),
    contact_surname: personName('İletişim için soyadınızı belirtin.'),
    contact_phone: ruled(mobilePhoneRule),
    email: ruled(emailRule),
    company_name: ruled(lengthRule('Kurum adı zorunludur.', 'Minimum 3 karakter girin', 'Maksimum 50 karakter girin')),
    tax_number: ruled(taxNumberRule),
    web_site: ruled(webSiteRule),
    company_fax: z.string(),
    password: ruled(strongPasswordRule('Şifre gerekli')),
    is_invite: z.boolean(),
    invitation_code: z.string(),
    phone_code: z.string().regex(/^\d{6}$/, 'SMS ile gelen 6 haneli kodu girin.'),
  })
  .superRefine((values, context) => {
    if (!values.is_invite) return;
    const code = values.invitation_code;
    const message = code === '' ? 'Lütfen davet kodunuzu girin.' : [...code].length !== 10 ? 'Lütfen 10 haneli davet kodunu girin.' : null;
    if (message) context.addIssue({ code: 'custom', path: ['invitation_code'], message });
  });

export type RegistrationValues = z.infer<typeof registrationSchema>;
export type RegistrationField = keyof RegistrationValues;
export type Step = 1 | 2 | 3 | 4;

export const STEPS: readonly { step: Step; title: string; description: string; fields: readonly RegistrationField[] }[] = [
  { step: 1, title: 'Hesap Bilgileri', description: 'Hesap bilgilerinizi tanımlayın', fields: ['contact_name', 'contact_surname', 'contact_phone', 'email'] },
  { step: 2, title: 'Kurum Bilgileri', description: 'Kurum bilgilerinizi tanımlayın', fields: ['company_name', 'tax_number', 'web_site'] },
  { step: 3, title: 'Şifre Tanımla', description: 'Şifre bilgilerini tanımla', fields: ['password', 'is_invite', 'invitation_code'] },
  { step: 4, title: 'Telefon Doğrulama', description: 'Cep telefonunuzu doğrulayın', fields: ['phone_code'] },
];

export const EMPTY_REGISTRATION: RegistrationValues = {
  contact_name: '',
  contact_surname: '',
  contact_phone: '',
  email: '',
  company_name: '',
  tax_number: '',
  web_site: '',
  company_fax: '',
  password: '',
  is_invite: false,
  invitation_code: '',
  phone_code: '',
};

/** What the service is sent: normalised e-mail, the tax number as a number unless a leading zero would be lost. */
export function toRegistrationBody(values: RegistrationValues): RegistrationBody {
  const webSite = values.web_site.trim();
  return {
    contact_name: values.contact_name,
    contact_surname: values.contact_surname,
    contact_phone: values.contact_phone,
    email: values.email.trim().toLowerCase(),
    tax_number: values.tax_number.startsWith('0') ? values.tax_number : Number(values.tax_number),
    company_name: values.company_name,
    ...(webSite === '' ? {} : { web_site: webSite }),
    password: values.password,
    changepassword: values.password,
    is_invite: values.is_invite,
    invitation_code: values.is_invite ? values.invitation_code : '',
    phone_code: values.phone_code,
    ...(values.company_fax === '' ? {} : { company_fax: values.company_fax }),
  };
}
