import { z } from 'zod';
import { toKurus } from '@/lib/format';
import type { CompanyId } from '@/lib/query';
import type { Id } from '@/lib/api';

export type AccountSideKind = 'banka' | 'kasa';

export interface Transfer {
  id: Id;
  source: string;
  target: string;
  price?: number | string | null;
  description?: string | null;
  created_at?: string;
  source_bank_infos?: { account_name?: string | null } | null;
  source_cash_infos?: { name?: string | null } | null;
  target_bank_infos?: { account_name?: string | null } | null;
  target_cash_infos?: { name?: string | null } | null;
  [field: string]: unknown;
}

/** An account's kind from its `unique_id`: "B-" is a bank account, anything else a cash box. */
export const kindOf = (uniqueId: unknown): AccountSideKind => (String(uniqueId ?? '').startsWith('B-') ? 'banka' : 'kasa');

export const SAME_ACCOUNT = 'Kaynak ve hedef aynı hesap olamaz.';
export const NOT_POSITIVE = "Tutar 0'dan büyük olmalıdır.";

const side = z.object({ kind: z.enum(['banka', 'kasa']).or(z.literal('')), account: z.string() });

/** `price` is the money field's number; the text sent is kept beside the form (see `amountText`). */
export const transferSchema = z
  .object({
    source: side,
    target: side,
    price: z.number({ error: 'Lütfen tutarı giriniz.' }).nullable(),
    description: z.string(),
  })
  .superRefine((values, ctx) => {
    const sides = [
      ['source', 'Kaynak seçin.'],
      ['target', 'Hedef seçin.'],
    ] as const;
    for (const [name, message] of sides) {
      const value = values[name];
      if (value.account !== '') continue;
      ctx.addIssue({ code: 'custom', path: [name, 'account'], message });
      if (value.kind === '') ctx.addIssue({ code: 'custom', path: [name, 'kind'], message });
    }
    if (values.source.account !== '' && values.source.account === values.target.account) {
      ctx.addIssue({ code: 'custom', path: ['target', 'account'], message: SAME_ACCOUNT });
    }
    if (values.price === null) ctx.addIssue({ code: 'custom', path: ['price'], message: 'Lütfen tutarı giriniz.' });
    else if ((toKurus(values.price) ?? 0) <= 0) ctx.addIssue({ code: 'custom', path: ['price'], message: NOT_POSITIVE });
  });

export type TransferFormValues = z.infer<typeof transferSchema>;

export const EMPTY_TRANSFER: TransferFormValues = {
  source: { kind: '', account: '' },
  target: { kind: '', account: '' },
  price: null,
  description: '',
};

export function transferValuesOf(row: Transfer): TransferFormValues {
  return {
    source: { kind: kindOf(row.source), account: String(row.source ?? '') },
    target: { kind: kindOf(row.target), account: String(row.target ?? '') },
    price: row.price == null || row.price === '' ? null : Number(row.price),
    description: row.description == null ? '' : String(row.description),
  };
}

/** The plain text of what the money field holds, full stop for decimals ("1234.5"), as the service takes it. */
export const amountText = (price: number | null): string => (price === null ? '' : String(price));

export const transferCreateBody = (companyId: CompanyId, values: TransferFormValues, typed: string) => ({
  description: values.description,
  price: typed,
  target_id: values.target.account,
  source_id: values.source.account,
  target: values.target.kind,
  source: values.source.kind,
  company_id: companyId,
});

/**
 * The amount and description the user changed go as typed; untouched ones as stored (the amount as a number).
 * `typed` is the amount text of this opening, empty until the field is edited.
 */
export function transferUpdateBody(companyId: CompanyId, row: Transfer, values: TransferFormValues, typed: string) {
  const stored = transferValuesOf(row);
  return {
    description: values.description !== stored.description ? values.description : (row.description ?? stored.description),
    price: typed !== '' ? typed : Number(row.price),
    source: values.source.kind,
    target: values.target.kind,
    source_id: values.source.account,
    target_id: values.target.account,
    id: row.id,
    company_id: companyId,
  };
}

/** "<unique_id> - <account_name or name>" of a side of a listed transfer. */
export function sideText(row: Transfer, side: 'source' | 'target', separator = ' - '): string {
  const bank = row[`${side}_bank_infos`] as Transfer['source_bank_infos'];
  const cash = row[`${side}_cash_infos`] as Transfer['source_cash_infos'];
  const name = bank?.account_name ?? cash?.name ?? '';
  return name === '' ? row[side] : `${row[side]}${separator}${name}`;
}
