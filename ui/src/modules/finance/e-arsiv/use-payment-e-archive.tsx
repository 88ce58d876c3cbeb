import { useState } from 'react';
import { useCan } from '@/auth/hooks';
import { ROLE } from '@/lib/permissions';
import { reportOperationError } from '@/lib/query';
import type { Payment } from '../payment-forms';
import { DraftInvoiceSheet, type DraftOpening } from './components/draft-invoice-sheet';
import { useCredentialsForAction, useDocumentActions, useWarmGibLookups } from './hooks';
import { PAYMENT_APPROVAL_CODE } from './rules';

/** The payments list's e-Arşiv actions: view the payment's invoice, draft one for it (with its sheet). */
export function usePaymentEArchive() {
  const allowed = useCan(ROLE.FINANCE_PAYMENT_GIB);
  useWarmGibLookups(allowed);
  const credentialsFor = useCredentialsForAction();
  const documents = useDocumentActions();
  const [opening, setOpening] = useState<DraftOpening | null>(null);

  const view = async (row: Payment) => {
    const credentials = await credentialsFor();
    if (!credentials || !row.invoice_number) return;
    await documents.run('html', credentials, String(row.invoice_number), PAYMENT_APPROVAL_CODE).catch((error: unknown) => reportOperationError(error));
  };
  const create = async (row: Payment) => {
    const credentials = await credentialsFor();
    if (!credentials) return;
    const registration = row.registration ?? {};
    setOpening({ now: new Date(), credentials, payment: { paymentId: row.id, student: { id: String(row.registration_id ?? ''), ...registration } } });
  };
  return {
    view: (row: Payment) => void view(row),
    create: (row: Payment) => void create(row),
    viewPermission: ROLE.FINANCE_PAYMENT_GIB,
    createPermission: ROLE.FINANCE_PAYMENT_GIB_CREATE,
    sheet: <DraftInvoiceSheet opening={opening} onClose={() => setOpening(null)} />,
  };
}
