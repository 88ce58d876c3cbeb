import type { Id } from '@/lib/api';

export interface CashBox {
  id: Id;
  unique_id: string;
  name: string;
  description?: string | null;
  created_at?: string;
  bakiye?: number | string | null;
  [field: string]: unknown;
}

export interface BankInfo {
  id?: Id;
  name?: string | null;
  logo?: string | null;
}

export interface BankAccount {
  id: Id;
  unique_id: string;
  bank_id: Id | null;
  bank_info?: BankInfo | null;
  account_name: string;
  account_no?: string | null;
  bank_branch?: string | null;
  iban?: string | null;
  blockage_day?: number | string | null;
  bakiye?: number | string | null;
  [field: string]: unknown;
}

export type AccountKind = 'bank' | 'cash';

export interface BalanceInfo {
  bakiye?: number | string | null;
  gelir?: number | string | null;
  gider?: number | string | null;
}

export interface AccountDetail {
  bank_info?: BankAccount | null;
  cash_info?: CashBox | null;
  balance_info?: BalanceInfo | null;
}

export type LedgerName = 'payments' | 'income-expenses' | 'current-account-activities' | 'transfers';

export type LedgerRow = Record<string, unknown> & { id?: Id };
