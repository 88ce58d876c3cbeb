import { useMemo } from 'react';
import { useInstitution } from '@/auth/institution';
import { LOOKUPS, useLookup } from '@/lib/lookups';
import { registrationImportFields } from './registration-fields';

const NONE: readonly Record<string, unknown>[] = [];

/** The import's fields, built again whenever one of the five lookups answers anew. */
export function useRegistrationImportFields() {
  const { companyId } = useInstitution();
  const classes = useLookup(LOOKUPS.classes, companyId).data ?? NONE;
  const classBranches = useLookup(LOOKUPS.classesBranch, companyId).data ?? NONE;
  const periods = useLookup(LOOKUPS.periods, companyId).data ?? NONE;
  const paymentMethods = useLookup(LOOKUPS.paymentMethods, companyId).data ?? NONE;
  const installments = useLookup(LOOKUPS.paymentInstallments, companyId).data ?? NONE;
  return useMemo(
    () => registrationImportFields({ classes, classBranches, periods, paymentMethods, installments }),
    [classes, classBranches, periods, paymentMethods, installments],
  );
}
