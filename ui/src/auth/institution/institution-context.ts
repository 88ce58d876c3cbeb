import { useMemo } from 'react';
import { useSessionUser } from '@/auth/hooks';
import type { EntityId, SessionUser } from '@/auth/session-record';

/** Which company and user a screen works for; sent with nearly every request and part of every query key. */
export interface InstitutionContext {
  companyId: EntityId;
  userId: EntityId;
}

/**
 * `company_id` is what the lookups and most module hooks read; `company` (the active company record's id) is
 * what the top-bar counters read. Both name the same company after every sign-in and branch switch.
 */
export type CompanyReading = 'company_id' | 'company';

export function institutionOf(user: SessionUser, reading: CompanyReading = 'company_id'): InstitutionContext {
  return { companyId: reading === 'company' ? user.company.id : user.company_id, userId: user.id };
}

/**
 * The signed-in user's institution context. The object changes only when one of its ids does, so query keys
 * built from it stay stable across unrelated user updates. Only for pages behind the sign-in guard.
 */
export function useInstitution(reading: CompanyReading = 'company_id'): InstitutionContext {
  const user = useSessionUser();
  if (!user) throw new Error('useInstitution: oturum yok.');
  const { companyId, userId } = institutionOf(user, reading);
  return useMemo(() => ({ companyId, userId }), [companyId, userId]);
}
