import { keepPreviousData, useMutation, useQuery } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import { useInstitution } from '@/auth/institution';
import { useListParams, useListQuery } from '@/lib/list';
import { LOOKUPS, useLookup } from '@/lib/lookups';
import { paymentChanges, paymentKeys, paymentsApi, reportApi, reportKeys, type PaymentListParams, type ReportRun } from './api';
import type { BulkMethodValues, CreatePaymentValues, EditPaymentValues, Payment, PaymentMethod } from './payment-forms';
import type { VirmanValues } from './payment-rules';
import type { ReportRange } from './report';

/**
 * The report as last asked: each `ask` is a new run (asking twice with the same dates reads twice), none while
 * one loads; the last answer stays on screen with the dates it was asked for.
 */
export function useEndOfDayReport() {
  const { companyId } = useInstitution();
  const [run, setRun] = useState<ReportRun | null>(null);
  const query = useQuery({
    queryKey: reportKeys.endOfDay(companyId, run ?? { start_date: '', end_date: '', run: 0 }),
    queryFn: async ({ signal }) => ({ report: await reportApi.endOfDay(companyId, run!, signal), range: { start_date: run!.start_date, end_date: run!.end_date } }),
    enabled: run !== null,
    placeholderData: keepPreviousData,
    refetchOnWindowFocus: false,
    refetchOnReconnect: false,
    staleTime: Infinity,
  });
  // A failed run leaves the last report on screen rather than an empty page.
  const [last, setLast] = useState(query.data);
  useEffect(() => {
    if (query.data && !query.isPlaceholderData) setLast(query.data);
  }, [query.data, query.isPlaceholderData]);
  const loading = query.isFetching;
  const ask = (range: ReportRange) => {
    if (loading) return;
    setRun((current) => ({ ...range, run: (current?.run ?? 0) + 1 }));
  };
  return { ask, loading, data: query.data ?? last, error: query.error };
}

/** The student's instalment plan; `refetch` reads it again when the same student is chosen once more. */
export function usePaymentPlan(registrationId: number | null) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: paymentKeys.plan(companyId, registrationId),
    queryFn: ({ signal }) => paymentsApi.plan(companyId, registrationId!, signal),
    enabled: registrationId !== null,
  });
}

export function useGibStatus() {
  const { companyId } = useInstitution();
  return useQuery({ queryKey: paymentKeys.gibStatus(companyId), queryFn: ({ signal }) => paymentsApi.gibStatus(companyId, signal) });
}

export function useCreatePayment() {
  const { companyId } = useInstitution();
  return useMutation({
    mutationFn: ({ values, invoicePermission }: { values: CreatePaymentValues; invoicePermission: boolean }) =>
      paymentsApi.create(companyId, values, invoicePermission),
    meta: paymentChanges.meta('create', companyId),
  });
}

export const PAYMENT_LIST_DEFAULTS: PaymentListParams = {
  page: 1, limit: 10, sortBy: 'desc', registration_id: '', payment_method_id: '', start_date: '', end_date: '',
  active_period: '', expiration_date: '', is_active_expire_date: false,
};

export function usePaymentList() {
  const { companyId } = useInstitution();
  const list = useListParams({ defaults: PAYMENT_LIST_DEFAULTS, autoKeys: ['page', 'limit', 'sortBy', 'is_active_expire_date'] });
  const query = useListQuery<Payment, PaymentListParams>({
    domain: 'payments',
    companyId,
    params: list.applied as PaymentListParams | undefined,
    fetch: (params, signal) => paymentsApi.list(companyId, params, signal),
  });
  return { list, query };
}

/** The list's row actions and dialogs read these: loaded with the page, not at the first click. */
export function useWarmPaymentLookups() {
  const { companyId } = useInstitution();
  useLookup(LOOKUPS.paymentMethods, companyId);
  useLookup(LOOKUPS.banks, companyId);
  useLookup(LOOKUPS.cashes, companyId);
}

export function usePaymentChanges() {
  const { companyId } = useInstitution();
  return {
    update: useMutation({
      mutationFn: ({ row, values, methods }: { row: Payment; values: EditPaymentValues; methods: readonly PaymentMethod[] }) =>
        paymentsApi.update(companyId, row, values, methods),
      meta: paymentChanges.meta('update', companyId),
    }),
    remove: useMutation({ mutationFn: (row: Payment) => paymentsApi.remove(companyId, row.id), meta: paymentChanges.meta('delete', companyId) }),
    bulkDelete: useMutation({ mutationFn: (rows: Payment[]) => paymentsApi.bulkDelete(companyId, rows.map((r) => r.id)), meta: paymentChanges.meta('bulkDelete', companyId) }),
    virman: useMutation({ mutationFn: ({ row, values }: { row: Payment; values: VirmanValues }) => paymentsApi.virman(companyId, row, values), meta: paymentChanges.meta('virman', companyId) }),
    lock: useMutation({ mutationFn: (row: Payment) => paymentsApi.lock(companyId, row.id), meta: paymentChanges.meta('lock', companyId) }),
    bulkMethod: useMutation({
      mutationFn: ({ rows, values }: { rows: Payment[]; values: BulkMethodValues }) => paymentsApi.bulkMethod(companyId, rows.map((r) => r.id), values),
      meta: paymentChanges.meta('bulkMethod', companyId),
    }),
    uploadInvoice: useMutation({
      mutationFn: ({ row, file }: { row: Payment; file: File }) => paymentsApi.uploadInvoice(companyId, row.id, file),
      meta: paymentChanges.meta('invoice', companyId),
    }),
    deleteInvoice: useMutation({ mutationFn: (row: Payment) => paymentsApi.deleteInvoice(companyId, row.id), meta: paymentChanges.meta('invoice', companyId) }),
    // Right after a transfer: a failure is told by the dialog itself.
    lockAfterVirman: useMutation({
      mutationFn: (row: Payment) => paymentsApi.lock(companyId, row.id),
      meta: { ...paymentChanges.meta('lock', companyId), silent: true },
    }),
  };
}
