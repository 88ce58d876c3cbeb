// What the payments list offers per row, the virman a payment makes, and the e-Arşiv and invoice checks.
import { formatDate, kurusToNumber, sumKurus } from '@/lib/format';
import type { CompanyId } from '@/lib/query';
import { browserHref } from '@/platform/address';
import type { Payment } from './payment-forms';

export const isOnline = (row: Payment) => row.marketplace != null;
export const isTransferred = (row: Payment) => Boolean(row.is_transfered);

export type RowAction =
  | 'receipt' | 'edit' | 'delete' | 'virman' | 'relock' | 'onlineDetails'
  | 'viewInvoice' | 'deleteInvoice' | 'viewEArchive' | 'uploadInvoice' | 'createEArchive';

/**
 * The row's actions in the list's order. `unlocked` is a payment whose virman went through but whose lock
 * did not: it offers only the lock again, never a second transfer.
 */
export function rowActions(row: Payment, unlocked = false): { action: RowAction; disabled?: boolean }[] {
  const online = isOnline(row);
  const out: { action: RowAction; disabled?: boolean }[] = [{ action: 'receipt' }, { action: 'edit' }];
  if (!online) out.push({ action: 'delete' });
  if (!online) out.push(unlocked ? { action: 'relock' } : { action: 'virman', disabled: isTransferred(row) });
  if (online) out.push({ action: 'onlineDetails' });
  if (row.invoice_url) out.push({ action: 'viewInvoice' }, { action: 'deleteInvoice' });
  if (row.invoice_number) out.push({ action: 'viewEArchive' });
  if (!row.invoice_url) out.push({ action: 'uploadInvoice' });
  if (!row.invoice_url && !row.invoice_number) out.push({ action: 'createEArchive' });
  return out;
}

/** Online payments are never selected. */
export const selectable = (row: Payment) => !isOnline(row);

/** Count and kuruş-exact total of the selected rows; a missing or non-numeric amount counts 0. */
export const selectionSummary = (rows: readonly Payment[]) => ({
  count: rows.length,
  total: kurusToNumber(sumKurus(rows.map((row) => row.price ?? 0))),
});

export type AccountKind = 'kasa' | 'banka';

/** The cash box when the payment has one, else its bank account. */
export function virmanSource(row: Payment): { kind: AccountKind; id: string } {
  return row.cash_id ? { kind: 'kasa', id: row.cash_id } : { kind: 'banka', id: row.bank_id ?? '' };
}

export function virmanDescription(row: Payment, typed: string): string {
  const student = row.registration ?? {};
  const registered = formatDate(student.created_at, 'date');
  return `${typed}  -  ${row.id} nolu ödemede ${student.unique_id ?? ''} ID'li ${student.name_lastname ?? ''} adlı öğrencinin ${registered} tarihine ait ödemesidir.  `;
}

export interface VirmanValues {
  target: AccountKind | '';
  target_id: string;
  description: string;
}

export function virmanBody(companyId: CompanyId, row: Payment, values: VirmanValues) {
  const source = virmanSource(row);
  return {
    description: virmanDescription(row, values.description),
    target_id: values.target_id,
    target: values.target,
    price: row.price,
    source_id: source.id,
    source: source.kind,
    company_id: companyId,
  };
}

/** Verified e-Arşiv access: `result` an object (not a list) with a non-empty `data` text. */
export function isGibVerified(status: unknown): boolean {
  if (typeof status !== 'object' || status === null) return false;
  const result = (status as { result?: unknown }).result;
  if (typeof result !== 'object' || result === null || Array.isArray(result)) return false;
  const data = (result as { data?: unknown }).data;
  return typeof data === 'string' && data.trim() !== '';
}

/** An invoice address the system browser may open: http or https only. */
export const externalInvoiceUrl = browserHref;
