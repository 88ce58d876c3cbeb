// The payment forms: their rules with the exact messages, and record → values → body.
import { z } from 'zod';
import { toApiDate, toKurus } from '@/lib/format';
import type { Id } from '@/lib/api';
import type { CompanyId } from '@/lib/query';
import type { PlanRow } from './instalment-picker';

/** The method whose payments carry a due date. */
export const DEFERRED_METHOD = 9;

export interface PaymentMethod {
  id: number;
  name?: string;
  is_bank?: boolean | number | null;
  is_cash?: boolean | number | null;
}

export interface Payment {
  id: Id;
  registration?: { name_lastname?: string; address?: string; unique_id?: string; created_at?: string } | null;
  payment_method_id?: number | string | null;
  payment_method?: { name?: string } | null;
  price?: number | string | null;
  payment_note?: string | null;
  transaction_date?: string | null;
  expiration_date?: string | null;
  created_at?: string;
  bank_id?: string | null;
  cash_id?: string | null;
  is_transfered?: boolean | number | null;
  marketplace?: { payment_id?: string | number } | null;
  invoice_url?: string | null;
  invoice_number?: string | null;
  [field: string]: unknown;
}

const MESSAGES = {
  student: 'Öğrenci seçin.',
  method: 'Ödeme yöntemi belirtin.',
  futureDate: 'Bugünkü tarihten sonra bir tarih seçilemez.',
  note: 'Ödeme notu belirtin.',
  price: 'Lütfen ödeme tutarını belirtin.',
  dueDate: 'Lütfen vade tarihini belirtin.',
  pastDueDate: 'Lütfen vade tarihini gelecek tarih olarak belirtin.',
  bank: 'Lütfen banka seçin.',
  cash: 'Lütfen kasa seçin.',
  instalments: 'Lütfen bir taksit seçin veya alt kısımdaki farklı bir tutar seçeneğini aktif edin.',
};

/** The fields the create page and the edit sheet share; dates are "yyyy-MM-dd". */
const accountFields = {
  payment_method_id: z.number().nullable(),
  transaction_date: z.string(),
  payment_note: z.string(),
  expiration_date: z.string(),
  bank_id: z.string().nullable(),
  cash_id: z.string().nullable(),
  price: z.number().nullable(),
  is_bank: z.boolean(),
  is_cash: z.boolean(),
};

type Shared = { [K in keyof typeof accountFields]: z.infer<(typeof accountFields)[K]> };

function checkShared(values: Shared, ctx: z.RefinementCtx, today: string, dateMessage: string, creating: boolean) {
  const issue = (path: string, message: string) => ctx.addIssue({ code: 'custom', path: [path], message });
  if (values.payment_method_id === null) issue('payment_method_id', MESSAGES.method);
  if (values.transaction_date === '') issue('transaction_date', dateMessage);
  else if (creating && values.transaction_date > today) issue('transaction_date', MESSAGES.futureDate);
  if (values.payment_note.trim().length < 3) issue('payment_note', MESSAGES.note);
  const kurus = values.price === null ? null : toKurus(values.price);
  // An amount of 0 or less is never a payment, on the edit sheet too.
  if (kurus === null || kurus < (creating ? 100 : 1)) issue('price', MESSAGES.price);
  if (values.payment_method_id === DEFERRED_METHOD) {
    if (values.expiration_date === '') issue('expiration_date', MESSAGES.dueDate);
    else if (values.expiration_date < today) issue('expiration_date', MESSAGES.pastDueDate);
  }
  if (values.is_bank && !values.bank_id) issue('bank_id', MESSAGES.bank);
  if (values.is_cash && !values.cash_id) issue('cash_id', MESSAGES.cash);
}

export const createPaymentSchema = (today: string) =>
  z
    .object({
      ...accountFields,
      registration_id: z.number().nullable(),
      selectedInstallments: z.array(z.custom<PlanRow>()),
      differentPrice: z.boolean(),
    })
    .superRefine((values, ctx) => {
      if (values.registration_id === null) ctx.addIssue({ code: 'custom', path: ['registration_id'], message: MESSAGES.student });
      checkShared(values, ctx, today, 'Ödeme tarihini belirtin.', true);
      if (!values.differentPrice && values.selectedInstallments.length === 0) {
        ctx.addIssue({ code: 'custom', path: ['selectedInstallments'], message: MESSAGES.instalments });
      }
    });

export type CreatePaymentValues = z.infer<ReturnType<typeof createPaymentSchema>>;

export const EMPTY_CREATE: CreatePaymentValues = {
  registration_id: null, payment_method_id: null, transaction_date: '', payment_note: '', expiration_date: '',
  bank_id: null, cash_id: null, price: null, selectedInstallments: [], differentPrice: false, is_bank: false, is_cash: false,
};

export const editPaymentSchema = (today: string) =>
  z.object(accountFields).superRefine((values, ctx) => checkShared(values, ctx, today, 'Ödeme tarihi belirtin.', false));

export type EditPaymentValues = z.infer<ReturnType<typeof editPaymentSchema>>;

/** Choosing a method copies what it needs and clears both accounts. */
export function withMethod<V extends Shared>(values: V, method: PaymentMethod | null | undefined): V {
  return {
    ...values,
    payment_method_id: method?.id ?? null,
    is_bank: Boolean(method?.is_bank),
    is_cash: Boolean(method?.is_cash),
    bank_id: null,
    cash_id: null,
  };
}

export function createPaymentBody(companyId: CompanyId, values: CreatePaymentValues, invoicePermission: boolean) {
  return {
    registration_id: values.registration_id,
    payment_method_id: values.payment_method_id,
    transaction_date: values.transaction_date,
    payment_note: values.payment_note,
    expiration_date: values.payment_method_id === DEFERRED_METHOD ? values.expiration_date : '',
    bank_id: values.is_bank ? values.bank_id : null,
    cash_id: values.is_cash ? values.cash_id : null,
    price: values.price,
    selectedInstallments: values.differentPrice ? [] : values.selectedInstallments,
    differentPrice: values.differentPrice,
    invoicePermission,
    deduct_from_installment: false,
    payment_id: companyId,
  };
}

const day = (value: unknown) => (value ? toApiDate(value) : '');

export function editValuesOf(row: Payment, methods: readonly PaymentMethod[]): EditPaymentValues {
  const methodId = row.payment_method_id == null || row.payment_method_id === '' ? null : Number(row.payment_method_id);
  const method = methods.find((m) => m.id === methodId);
  return {
    payment_method_id: methodId,
    transaction_date: day(row.transaction_date),
    payment_note: row.payment_note ?? '',
    expiration_date: day(row.expiration_date),
    bank_id: row.bank_id ?? null,
    cash_id: row.cash_id ?? null,
    price: row.price == null || row.price === '' ? null : Number(row.price),
    is_bank: Boolean(method?.is_bank),
    is_cash: Boolean(method?.is_cash),
  };
}

/** The record as loaded with the form's fields in place; the amount only when the user changed it. */
export function editPaymentBody(companyId: CompanyId, row: Payment, values: EditPaymentValues, methods: readonly PaymentMethod[]) {
  const initial = editValuesOf(row, methods);
  return {
    ...row,
    payment_method_id: values.payment_method_id,
    payment_note: values.payment_note,
    transaction_date: values.transaction_date,
    expiration_date: values.expiration_date,
    bank_id: values.bank_id,
    cash_id: values.cash_id,
    ...(values.price !== initial.price ? { price: values.price } : {}),
    payment_id: companyId,
  };
}

export const bulkMethodSchema = z
  .object({ payment_method_id: z.number().nullable(), bank_id: z.string().nullable(), cash_id: z.string().nullable(), is_bank: z.boolean(), is_cash: z.boolean() })
  .superRefine((values, ctx) => {
    if (values.payment_method_id === null) ctx.addIssue({ code: 'custom', path: ['payment_method_id'], message: 'Lütfen ödeme yöntemi seçin.' });
    if (values.is_bank && !values.bank_id) ctx.addIssue({ code: 'custom', path: ['bank_id'], message: MESSAGES.bank });
    if (values.is_cash && !values.cash_id) ctx.addIssue({ code: 'custom', path: ['cash_id'], message: MESSAGES.cash });
  });

export type BulkMethodValues = z.infer<typeof bulkMethodSchema>;

export const bulkMethodBody = (companyId: CompanyId, ids: readonly Id[], values: BulkMethodValues) => ({
  ids,
  payment_method_id: Number(values.payment_method_id),
  bank_id: values.is_bank ? values.bank_id : null,
  cash_id: values.is_cash ? values.cash_id : null,
  payment_id: companyId,
});

/** The count a bulk answer reports when it is a usable non-zero number, else the rows sent. */
export function bulkCount(reported: unknown, selected: number): number {
  if (typeof reported === 'number' && Number.isFinite(reported) && reported !== 0) return reported;
  if (typeof reported === 'string' && reported.trim() !== '' && reported.trim() !== '0' && Number.isFinite(Number(reported))) {
    return Number(reported);
  }
  return selected;
}
