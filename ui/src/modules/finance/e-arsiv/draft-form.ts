// The draft invoice form: its values, the defaults of each kind, the buyer seed, the rules with their messages and
// the request, whose amounts are the portal's own computation (amounts.ts).
import { z } from 'zod';
import type { CompanyId } from '@/lib/query';
import { formatDate, kurusToNumber, toApiDate } from '@/lib/format';
import { invoiceTotals, lineAmounts, VAT_RATES } from './amounts';
import { credentialFields, type GibCredentials } from './credentials';
import { splitName } from './rules';
import type { GibRecord } from './types';

export interface DraftLine {
  name: string;
  quantity: number | null;
  unitType: string;
  unitPrice: number | null;
  vatRate: number | null;
}

export interface DraftValues {
  corporate: boolean;
  date: string;
  time: string;
  buyerTitle: string;
  taxOffice: string;
  taxNumber: string;
  buyerFirstName: string;
  buyerLastName: string;
  identity: string;
  phone: string;
  email: string;
  fullAddress: string;
  district: string;
  city: string;
  country: string;
  currency: string;
  invoiceType: string;
  lines: DraftLine[];
  note: string;
}

export const EMPTY_LINE: DraftLine = { name: '', quantity: 0, unitType: '', unitPrice: null, vatRate: 20 };


/** The defaults of a kind at `now`: today, the time with seconds, "Türkiye", "TRY", one empty line. */
export const draftDefaults = (corporate: boolean, now: Date): DraftValues => ({
  corporate,
  date: toApiDate(now),
  time: formatDate(now, 'timeSeconds'),
  buyerTitle: '',
  taxOffice: '',
  taxNumber: '',
  buyerFirstName: '',
  buyerLastName: '',
  identity: '',
  phone: '',
  email: '',
  fullAddress: '',
  district: '',
  city: '',
  country: 'Türkiye',
  currency: 'TRY',
  invoiceType: '',
  lines: [{ ...EMPTY_LINE }],
  note: '',
});

const digits = (value: unknown, max: number) => (typeof value === 'string' || typeof value === 'number' ? String(value).replace(/\D/g, '').slice(0, max) : '');
const text = (value: unknown) => (typeof value === 'string' ? value : '');

/** The buyer a payment's student or a picked record gives. */
export function seedOf(record: GibRecord, corporate: boolean): Partial<DraftValues> {
  const contact = {
    fullAddress: text(record.address),
    email: text(record.parent_email) || text(record.email),
    phone: digits(text(record.parent_phone) || text(record.phone), 10),
  };
  if (corporate) {
    return { ...contact, buyerTitle: text(record.company_name), taxOffice: text(record.tax_office), taxNumber: digits(record.tax_number, 10) };
  }
  const { firstName, lastName } = splitName(record.name_lastname);
  return { ...contact, buyerFirstName: firstName, buyerLastName: lastName, identity: text(record.identity) };
}

/** What "Kayıt seçin" shows for a record. */
export const recordLabel = (record: GibRecord, corporate: boolean): string =>
  corporate ? text(record.company_name) : `${record.is_current_account ? 'Cari Hesap - ' : ''}${text(record.name_lastname)}`;

export const recordsOfKind = (records: readonly GibRecord[], corporate: boolean) => records.filter((r) => !!r.is_company === corporate);

export const MESSAGES = {
  required: 'Lütfen bu alanı doldurun.',
  email: 'Lütfen geçerli bir e-posta adresi girin.',
  lines: 'Lütfen zorunlu olan tüm alanları doldurun.',
  positive: "Lütfen 0'dan büyük değer belirtin.",
  rate: 'Vergi oranını seçiniz.',
} as const;

const LABEL = '[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?';
const EMAIL = new RegExp(`^[A-Za-z0-9.!#$%&'*+/=?^_\`{|}~-]+@${LABEL}(?:\\.${LABEL})*$`);
export const isPlainEmail = (value: string) => EMAIL.test(value);

const filled = (value: string) => value.trim() !== '';

const lineSchema = z.object({
  name: z.string().refine(filled, MESSAGES.required),
  quantity: z.number({ error: MESSAGES.positive }).nullable().refine((q) => q != null && q > 0, MESSAGES.positive),
  unitType: z.string().refine(filled, MESSAGES.required),
  unitPrice: z.number().nullable().refine((p) => p != null, MESSAGES.required),
  vatRate: z.number().nullable().refine((r) => r != null && (VAT_RATES as readonly number[]).includes(r), MESSAGES.rate),
});

export const draftSchema = z
  .object({
    corporate: z.boolean(),
    date: z.string().refine(filled, MESSAGES.required),
    time: z.string().refine(filled, MESSAGES.required),
    buyerTitle: z.string(),
    taxOffice: z.string(),
    taxNumber: z.string(),
    buyerFirstName: z.string(),
    buyerLastName: z.string(),
    identity: z.string(),
    phone: z.string(),
    email: z.string().refine((e) => e.trim() === '' || isPlainEmail(e.trim()), MESSAGES.email),
    fullAddress: z.string(),
    district: z.string(),
    city: z.string(),
    country: z.string().refine(filled, MESSAGES.required),
    currency: z.string().refine(filled, MESSAGES.required),
    invoiceType: z.string().refine(filled, MESSAGES.required),
    lines: z.array(lineSchema).min(1, MESSAGES.lines),
    note: z.string(),
  })
  .superRefine((values, ctx) => {
    const require = (path: keyof DraftValues, ok: boolean) => {
      if (!ok) ctx.addIssue({ code: 'custom', path: [path], message: MESSAGES.required });
    };
    if (values.corporate) {
      require('buyerTitle', filled(values.buyerTitle));
      require('taxOffice', filled(values.taxOffice));
      require('taxNumber', values.taxNumber.trim().length === 10);
    } else {
      require('buyerFirstName', filled(values.buyerFirstName));
      require('buyerLastName', filled(values.buyerLastName));
      require('identity', values.identity.trim().length === 11);
    }
  });

export interface DraftInvoiceRequest {
  [field: string]: unknown;
  company_id: CompanyId;
}

/** The request: the typed buyer (the seed unless changed), the lines and totals as the portal computes them. */
export function draftRequest(
  values: DraftValues,
  options: { companyId: CompanyId; credentials: GibCredentials | null; paymentId?: number | string | null },
): DraftInvoiceRequest {
  const corporate = values.corporate;
  const totals = invoiceTotals(values.lines);
  const products = values.lines.map((line) => {
    const { unitKurus, amountKurus, vatKurus } = lineAmounts(line);
    return {
      name: line.name.trim(),
      quantity: line.quantity ?? 0,
      unitPrice: kurusToNumber(unitKurus),
      unitType: line.unitType,
      vatRate: line.vatRate ?? 0,
      totalAmount: kurusToNumber(amountKurus),
      vatAmount: kurusToNumber(vatKurus),
      price: kurusToNumber(amountKurus),
    };
  });
  const phone = digits(values.phone, 10);
  return {
    date: values.date,
    time: values.time,
    buyerTitle: corporate ? values.buyerTitle.trim() : '',
    taxOffice: corporate ? values.taxOffice.trim() : '',
    buyerFirstName: corporate ? '' : values.buyerFirstName.trim(),
    buyerLastName: corporate ? '' : values.buyerLastName.trim(),
    taxOrIdentityNumber: (corporate ? values.taxNumber : values.identity).trim(),
    fullAddress: values.fullAddress.trim(),
    city: values.city.trim(),
    district: values.district.trim(),
    country: values.country || 'Türkiye',
    email: values.email.trim(),
    phoneNumber: phone ? Number(phone) : 0,
    note: values.note,
    base: 20,
    invoiceType: values.invoiceType,
    currency: values.currency || 'TRY',
    products,
    productsTotalPrice: totals.net,
    calculatedVAT: totals.vat,
    includedTaxesTotalPrice: totals.gross,
    paymentPrice: totals.gross,
    ...credentialFields(options.credentials),
    ...(options.paymentId != null ? { payment_row_id: options.paymentId } : {}),
    company_id: options.companyId,
  };
}
