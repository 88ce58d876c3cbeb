import { z } from 'zod';
import type { Id } from '@/lib/api';
import { isValidIban, normalizeIban } from '@/lib/format';
import type { CompanyId } from '@/lib/query';
import type { BankAccount, CashBox } from './types';

const required = (message: string) => z.string().trim().min(1, message);

// --- cash boxes ---------------------------------------------------------------

export const cashSchema = z.object({ name: required('Kasa adı belirtin.'), description: z.string() });
export type CashFormValues = z.infer<typeof cashSchema>;
export const EMPTY_CASH: CashFormValues = { name: '', description: '' };

export const cashValuesOf = (row: CashBox): CashFormValues => ({
  name: String(row.name ?? ''),
  description: row.description == null ? '' : String(row.description),
});

export const cashCreateBody = (companyId: CompanyId, values: CashFormValues) => ({
  name: values.name,
  description: values.description,
  company_id: companyId,
});

export const cashUpdateBody = (companyId: CompanyId, row: CashBox, values: CashFormValues) => ({
  ...row,
  name: values.name,
  description: values.description,
  company_id: companyId,
});

// --- bank accounts ------------------------------------------------------------

export const BLOCKAGE_MESSAGE = 'Geçersiz gün sayısı girdiniz.';

const bankId = z.custom<Id>((value) => typeof value === 'number' || (typeof value === 'string' && value !== ''), {
  error: 'Banka seçin.',
});

/** The IBAN field holds the 24 digits after "TR" (the mask shows the rest). */
export const bankSchema = z
  .object({
    bank_id: bankId,
    account_name: required('Hesap adı belirtin.'),
    account_no: z
      .string()
      .regex(/^\d+$/, 'Hesap numarası belirtin.')
      .min(3, 'Hesap numarası en az 3 karakter olarak belirtin.'),
    bank_branch: required('Hesap banka şubesini belirtin.').min(3, 'Hesap banka şubesini en az 3 karakter belirtin.'),
    iban: z.string().refine((digits) => isValidIban(`TR${digits}`), 'Lütfen geçerli bir iban belirtin.'),
    is_pos: z.boolean(),
    blockage_day: z.number().nullable(),
  })
  .superRefine((values, ctx) => {
    const days = values.blockage_day;
    if (values.is_pos && (days === null || !Number.isInteger(days) || days < 1 || days > 365)) {
      ctx.addIssue({ code: 'custom', path: ['blockage_day'], message: BLOCKAGE_MESSAGE });
    }
  });
export type BankFormValues = z.infer<typeof bankSchema>;

export const EMPTY_BANK = {
  bank_id: null as unknown as BankFormValues['bank_id'],
  account_name: '',
  account_no: '',
  bank_branch: '',
  iban: '',
  is_pos: false,
  blockage_day: null,
} satisfies BankFormValues;

/** The 24 digits of an IBAN as typed or stored (spaces, "TR" and anything else dropped). */
export const ibanDigits = (value: unknown): string => normalizeIban(value).slice(2);

export function bankValuesOf(row: BankAccount): BankFormValues {
  const days = Number(row.blockage_day);
  const pos = Number.isFinite(days) && days !== 0 && row.blockage_day != null;
  return {
    bank_id: (row.bank_id ?? null) as BankFormValues['bank_id'],
    account_name: String(row.account_name ?? ''),
    account_no: row.account_no == null ? '' : String(row.account_no),
    bank_branch: String(row.bank_branch ?? ''),
    iban: ibanDigits(row.iban),
    is_pos: pos,
    blockage_day: pos ? days : null,
  };
}

const compactIban = (digits: string) => (digits === '' ? '' : `TR${digits}`);
const blockageOf = (values: BankFormValues) => (values.is_pos ? values.blockage_day : null);

export const bankCreateBody = (companyId: CompanyId, values: BankFormValues) => ({
  bank_id: values.bank_id,
  account_name: values.account_name,
  account_no: values.account_no,
  bank_branch: values.bank_branch,
  iban: compactIban(values.iban),
  is_pos: values.is_pos,
  blockage_day: blockageOf(values),
  company_id: companyId,
});

/**
 * The row as loaded with the form's fields; the account number and IBAN only when the user changed them (else
 * the row's own, the IBAN without spaces), so an untouched odd stored value is not rewritten by the mask.
 */
export function bankUpdateBody(companyId: CompanyId, row: BankAccount, values: BankFormValues) {
  const loaded = bankValuesOf(row);
  return {
    ...row,
    bank_id: values.bank_id,
    account_name: values.account_name,
    bank_branch: values.bank_branch,
    is_pos: values.is_pos,
    blockage_day: blockageOf(values),
    account_no: values.account_no !== loaded.account_no ? values.account_no : (row.account_no ?? null),
    iban: values.iban !== loaded.iban ? compactIban(values.iban) : String(row.iban ?? '').replace(/\s/g, ''),
    company_id: companyId,
  };
}
