import type { EntityId, SessionCompany, SessionUser } from '@/auth/session-record';
import { isEntityId } from '@/auth/session-record';

/** A branch the user may move to: a company record of the same institution. */
export type BranchCompany = SessionCompany;

const isBranch = (entry: unknown): entry is BranchCompany =>
  typeof entry === 'object' && entry !== null && !Array.isArray(entry) && isEntityId((entry as { id?: unknown }).id);

/** `user.branches` without empty entries; a missing list counts as empty. */
export function branchesOf(user: SessionUser | null | undefined): BranchCompany[] {
  return Array.isArray(user?.branches) ? user.branches.filter(isBranch) : [];
}

/** Ids may arrive as numbers or texts; `1` and `"1"` are the same company. */
export const sameId = (a: EntityId | null | undefined, b: EntityId | null | undefined): boolean =>
  a != null && b != null && String(a) === String(b);
