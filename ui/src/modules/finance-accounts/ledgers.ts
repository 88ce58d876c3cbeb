// The four ledgers of an account page: where each is read, how its answer is normalised, and what its table,
// badge and detail panel show. Pure, so the rules are tested as tables.
import { formatDate, formatMoney, kurusToNumber, toKurus } from '@/lib/format';
import { toPagedResult, type PagedResult } from '@/lib/list';
import { isRecord } from '@/lib/api';
import type { AccountKind, LedgerName, LedgerRow } from './types';

export const LEDGER_NAMES: readonly LedgerName[] = ['payments', 'income-expenses', 'current-account-activities', 'transfers'];

export interface LedgerSpec {
  tab: string;
  tableTitle: string;
  shortcut: { label: string; to: string };
  path: Record<AccountKind, string>;
  detailTitle: string;
  card: { title: string; description: string };
}

export const LEDGERS: Record<LedgerName, LedgerSpec> = {
  payments: {
    tab: 'Ödemeler',
    tableTitle: 'Ödeme Kayıtları',
    shortcut: { label: 'Ödeme Ekle', to: '/finance/operations/create' },
    path: { bank: '/banks/bank-transaction/detail', cash: '/cashes/cash-transaction/detail' },
    detailTitle: 'Ödeme Hareketi Detayları',
    card: { title: 'Ödemeler', description: 'Öğrenci kayıt ücreti ödemeleridir.' },
  },
  'income-expenses': {
    tab: 'Gelir/Giderler',
    tableTitle: 'Gelir Gider Kayıtları',
    shortcut: { label: 'Gelir Gider Ekle', to: '/finance/income/list' },
    path: { bank: '/banks/income-expenses/detail', cash: '/cashes/income-expenses/detail' },
    detailTitle: 'Gelir / Gider Detayları',
    card: { title: 'Gelir / Giderler', description: 'Kurum içi gelir / gider kayıtlarıdır.' },
  },
  'current-account-activities': {
    tab: 'Cari Hesap Hareketleri',
    tableTitle: 'Cari Hesap Kayıtları',
    shortcut: { label: 'Cari Hesaplar', to: '/finance/current-accounts' },
    path: { bank: '/banks/currentaccount_activities/detail', cash: '/cashes/currentaccount_activities/detail' },
    detailTitle: 'Cari Hesap Hareketi Detayları',
    card: { title: 'Cari Hesap Hareketleri', description: 'Cari hesap hareketleridir.' },
  },
  transfers: {
    tab: 'Virmanlar',
    tableTitle: 'Virman Kayıtları',
    shortcut: { label: 'Virman İşlemleri', to: '/finance/transfer' },
    path: { bank: '/banks/transfers/detail', cash: '/cashes/transfers/detail' },
    detailTitle: 'Virman İşlemi Detayları',
    card: { title: 'Virmanlar', description: 'Kurum içi virman hareketleridir.' },
  },
};

export interface LedgerPage {
  page: PagedResult<LedgerRow>;
  totalIncome: number;
  totalExpense: number;
  totalBalance: number;
}

const money = (value: unknown) => kurusToNumber(toKurus(value) ?? 0);
/** A ledger answer: the paged rows (a first row without `id` means an empty page) and its three totals. */
export function normalizeLedger(response: unknown): LedgerPage {
  const body = isRecord(response) ? response : {};
  const paged = toPagedResult<LedgerRow>(response);
  const first = paged.results[0];
  const empty = paged.results.length > 0 && (!isRecord(first) || first.id == null);
  return {
    page: empty ? { results: [], page: 1, limit: paged.limit, totalResults: 0, totalPages: 1 } : paged,
    totalIncome: money(body.totalIncome),
    totalExpense: money(body.totalExpense),
    totalBalance: money(body.totalBalance),
  };
}

export const accountIdTitle = (kind: AccountKind) => (kind === 'bank' ? 'Banka ID' : 'Kasa ID');

const text = (value: unknown) => (value == null ? '' : String(value));

/** The account-id column: a transfer names its target on a "Gelir" row, its source otherwise. */
export function ledgerAccountId(ledger: LedgerName, row: LedgerRow, kind: AccountKind): string {
  if (ledger === 'transfers') return text(row.type === 'Gelir' ? row.target : row.source);
  return text(kind === 'bank' ? row.bank_id : row.cash_id);
}

export type Direction = 'Gelir' | 'Gider';

/**
 * "Durum" of a row. A current-account activity is typed from the current account's side, so the account's
 * ledger shows it inverted.
 */
export function ledgerStatus(ledger: LedgerName, row: LedgerRow): Direction {
  switch (ledger) {
    case 'payments':
      return 'Gelir';
    case 'income-expenses':
      return isRecord(row.type) && row.type.type === 'Gelir' ? 'Gelir' : 'Gider';
    case 'current-account-activities':
      return row.type === 'Gelir' ? 'Gider' : 'Gelir';
    case 'transfers':
      return row.type === 'Gelir' ? 'Gelir' : 'Gider';
  }
}

const nested = (row: LedgerRow, key: string): Record<string, unknown> => (isRecord(row[key]) ? row[key] : {});
const fullName = (record: Record<string, unknown>) => [record.name, record.surname].filter((part) => text(part) !== '').join(' ');

function transferSide(row: LedgerRow, side: 'source' | 'target'): { label: string; value: string } {
  const bank = nested(row, `${side}_bank_info`);
  const title = side === 'source' ? 'Kaynak' : 'Hedef';
  if (Object.keys(bank).length > 0) return { label: `${title} Banka Adı`, value: text(bank.account_name) };
  return { label: `${title} Kasa Adı`, value: text(nested(row, `${side}_cash_info`).name) };
}

export interface DetailLine {
  label: string;
  value: string;
}

/** The "Detay" panel of a row, label by label. */
export function ledgerDetail(ledger: LedgerName, row: LedgerRow): DetailLine[] {
  const amount = { label: 'İşlem Tutarı', value: formatMoney(row.price) };
  const created = { label: 'İşlem Tarihi', value: formatDate(row.created_at, 'dateLong') };
  const description = { label: 'Açıklama', value: text(row.description) };
  switch (ledger) {
    case 'payments': {
      const student = nested(row, 'user_info');
      return [
        { label: 'Türü', value: 'Öğrenci kayıt ödemesi' },
        { label: 'Tipi', value: 'Gelir' },
        created,
        amount,
        { label: 'Öğrenci ID', value: text(student.unique_id) },
        { label: 'Öğrenci TC Kimlik No', value: text(student.identity) },
        { label: 'Öğrenci Adı Soyadı', value: text(student.name_lastname) },
        { label: 'Açıklama', value: text(row.payment_note) },
      ];
    }
    case 'income-expenses': {
      const status = ledgerStatus(ledger, row);
      return [
        { label: 'Türü', value: 'Gelir / Gider Hareketi' },
        { label: 'Tipi', value: status },
        created,
        amount,
        { label: status === 'Gelir' ? 'Gelir Tipi' : 'Gider Tipi', value: text(nested(row, 'type').type_name) },
        description,
      ];
    }
    case 'current-account-activities': {
      const account = nested(row, 'current_account_info');
      const person =
        Object.keys(account).length > 0
          ? { label: 'Cari Hesap Adı', value: text(account.name) === '' ? text(account.company_name) : fullName(account) }
          : { label: 'Personel Adı', value: fullName(nested(row, 'employee_info')) };
      return [
        { label: 'Türü', value: 'Cari Hesap Hareketi' },
        { label: 'Tipi', value: row.type === 'Gider' ? 'Gelir' : 'Gider' },
        { label: 'İşlem Tarihi', value: formatDate(row.transaction_date, 'dateLong') },
        amount,
        person,
        description,
      ];
    }
    case 'transfers':
      return [
        { label: 'Türü', value: 'Virman Hareketi' },
        { label: 'Tipi', value: ledgerStatus(ledger, row) },
        created,
        amount,
        transferSide(row, 'source'),
        transferSide(row, 'target'),
        description,
      ];
  }
}

export interface OverviewCard {
  ledger: LedgerName;
  income: number;
  expense: number;
  balance: number;
}

/** "Genel Bakış": payments show their income only (a payment is never an expense of the account). */
export function overviewCards(pages: Partial<Record<LedgerName, LedgerPage>>): OverviewCard[] {
  return LEDGER_NAMES.map((ledger) => {
    const page = pages[ledger];
    const income = page?.totalIncome ?? 0;
    if (ledger === 'payments') return { ledger, income, expense: 0, balance: income };
    return { ledger, income, expense: page?.totalExpense ?? 0, balance: page?.totalBalance ?? 0 };
  });
}

export const balanceTone = (amount: number) => (amount > 0 ? 'success' : amount < 0 ? 'destructive' : 'primary');
