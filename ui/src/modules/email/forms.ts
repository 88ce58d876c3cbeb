// The account and compose forms: rules with their texts, and what each form sends.
import { z } from 'zod';
import { isEmailAddress } from '@/lib/format';
import type { AccountFields, MailAccount, OutgoingMail } from './api';
import { cleanRecipient, isRecipient, stripLineBreaks } from './mail';

const LABEL = /^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?$/;

const isIpv4 = (text: string) => {
  const parts = text.split('.');
  return parts.length === 4 && parts.every((part) => /^\d{1,3}$/.test(part) && Number(part) <= 255 && !/^0\d/.test(part));
};

const isIpv6 = (text: string) => {
  if (!/^[0-9A-Fa-f:.]+$/.test(text) || (text.match(/::/g) ?? []).length > 1) return false;
  const groups = text.split(':');
  const tail = groups.at(-1) ?? '';
  const ipv4Tail = tail.includes('.') && isIpv4(tail);
  const hex = (ipv4Tail ? groups.slice(0, -1) : groups).filter((group) => group !== '');
  const width = hex.length + (ipv4Tail ? 2 : 0);
  return hex.every((group) => /^[0-9A-Fa-f]{1,4}$/.test(group)) && (text.includes('::') ? width < 8 : width === 8);
};

/** A host name of dot-separated labels, an IPv4 or an IPv6 address (bracketed or not). */
export function isHostAddress(text: string): boolean {
  const host = text.trim();
  if (host.startsWith('[') && host.endsWith(']')) return isIpv6(host.slice(1, -1));
  if (isIpv4(host) || isIpv6(host)) return true;
  const labels = host.replace(/\.$/, '').split('.');
  return host.length > 0 && host.length <= 253 && !/^\d+$/.test(labels.at(-1) ?? '') && labels.every((label) => LABEL.test(label));
}

export interface AccountFormValues {
  user: string;
  password: string;
  host: string;
  port: string | number;
  tls: boolean;
}

export const NEW_ACCOUNT: AccountFormValues = { user: '', password: '', host: '', port: 993, tls: true };

/** The update form starts from the active account, its password empty. */
export const accountValues = (account: MailAccount): AccountFormValues => ({
  user: account.user_email ?? '',
  password: '',
  host: account.host ?? '',
  port: account.port ?? '',
  tls: account.tls === true,
});

export const accountSchema = z.object({
  user: z
    .string()
    .refine((value) => value.trim() !== '', { message: 'Lütfen email adresinizi belirtin.' })
    .refine((value) => value.trim() === '' || isEmailAddress(value.trim()), { message: 'Lütfen geçerli bir email adresi belirtin.' }),
  password: z.string().min(1, { message: 'Lütfen şifrenizi belirtin.' }),
  host: z.string().refine(isHostAddress, { message: 'Lütfen geçerli bir host adresi belirtin.' }),
  port: z.union([z.number(), z.string()]).refine((value) => typeof value === 'number' || /^\d+$/.test(value.replace(/\s/g, '')), {
    message: 'Lütfen port numarasını belirtin.',
  }),
  tls: z.boolean(),
});

export const accountFields = (values: AccountFormValues): AccountFields => ({
  user: values.user.trim(),
  password: values.password,
  host: values.host.trim(),
  port: String(values.port).replace(/\s/g, ''),
  tls: values.tls,
});

export interface ComposeValues {
  to: string;
  cc: string;
  subject: string;
  body: string;
}

export const EMPTY_MAIL: ComposeValues = { to: '', cc: '', subject: '', body: '' };

export const composeSchema = z.object({
  to: z.string().refine((value) => isRecipient(cleanRecipient(value)), { message: 'Lütfen geçerli bir alıcı adresi belirtin.' }),
  cc: z.string(),
  subject: z.string().refine((value) => stripLineBreaks(value).trim() !== '', { message: 'Lütfen konu belirtin.' }),
  body: z.string().refine((value) => value.trim() !== '', { message: 'Lütfen mesaj içeriği girin.' }),
});

/** What goes out: the recipient cleaned, CC and subject without line breaks, CC left out when empty. */
export function outgoingMail(values: ComposeValues): OutgoingMail {
  const cc = stripLineBreaks(values.cc).trim();
  return { to: cleanRecipient(values.to), ...(cc ? { cc } : {}), subject: stripLineBreaks(values.subject).trim(), body: values.body };
}
