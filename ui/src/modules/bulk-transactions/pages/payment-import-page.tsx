import { useMemo } from 'react';
import { BulkImportPage } from '@/components/app/spreadsheet-import/history';
import { useInstitution } from '@/auth/institution';
import { LOOKUPS, useLookup } from '@/lib/lookups';
import { PAYMENT_IMPORT_TEXTS, paymentImportFields } from '../payment-fields';

// Imported payments move balances and instalments: those lists read again when next shown.
const STALE_AFTER_IMPORT = [['payments'], ['banks'], ['cashes']] as const;
// One empty list while a lookup loads, so the fields are not rebuilt on every render.
const NONE: readonly Record<string, unknown>[] = [];

export default function PaymentImportPage() {
  const { companyId } = useInstitution();
  const students = useLookup(LOOKUPS.registrations, companyId).data?.results ?? NONE;
  const methods = useLookup(LOOKUPS.paymentMethods, companyId).data ?? NONE;
  const banks = useLookup(LOOKUPS.banks, companyId).data ?? NONE;
  const cashes = useLookup(LOOKUPS.cashes, companyId).data ?? NONE;
  // Rebuilt whenever one of the lookups changes.
  const fields = useMemo(
    () => paymentImportFields({ students, methods, banks, cashes }),
    [students, methods, banks, cashes],
  );
  return <BulkImportPage kind="payments" fields={fields} texts={PAYMENT_IMPORT_TEXTS} staleAfterImport={STALE_AFTER_IMPORT} />;
}
