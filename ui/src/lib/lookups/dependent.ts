import type { Id as RecordId } from '@/lib/api';

type Row = Record<string, unknown>;
type Id = RecordId | null | undefined;

const sameId = (a: unknown, b: unknown) => a != null && b != null && a !== '' && String(a) === String(b);

/** The branches of a class; none while no class is chosen, unless all are asked for. */
export function branchesOfClass<R extends Row>(branches: readonly R[] | undefined, classId: Id, all = false): R[] {
  if (!branches) return [];
  if (classId == null || classId === '') return all ? [...branches] : [];
  return branches.filter((b) => sameId(b.classes_id, classId));
}

/**
 * Whether the chosen branch must be cleared after the class changed: it no longer belongs to the class. While
 * the branches are not loaded yet nothing is cleared, so an edit form keeps its stored value.
 */
export function branchClearsOnClassChange(branchId: Id, classId: Id, branches: readonly Row[] | undefined): boolean {
  if (branchId == null || branchId === '' || !branches) return false;
  const branch = branches.find((b) => sameId(b.id, branchId));
  return !branch || !sameId(branch.classes_id, classId);
}

/** "<class name> - <branch name>", or the branch name when its class is not known. */
export function classBranchLabel(branch: Row, classes?: readonly Row[]): string {
  const name = typeof branch.name === 'string' ? branch.name : '';
  const owner = classes?.find((c) => sameId(c.id, branch.classes_id));
  return owner && typeof owner.name === 'string' && owner.name ? `${owner.name} - ${name}` : name;
}

export type BankOrCash = 'bank' | 'cash' | null;

export const BANK_OR_CASH_LABELS = { bank: 'Banka', cash: 'Kasa' } as const;

/** Which account a payment method needs: a bank when `is_bank`, a cash box when `is_cash`, else neither. */
export function bankOrCashOf(method: Row | undefined | null): BankOrCash {
  if (!method) return null;
  if (method.is_bank === true) return 'bank';
  if (method.is_cash === true) return 'cash';
  return null;
}

/** The payment method chosen in a field, looked up by its id among the loaded methods. */
export const findById = <R extends Row>(rows: readonly R[] | undefined, id: Id): R | undefined =>
  rows?.find((r) => sameId(r.id, id));
