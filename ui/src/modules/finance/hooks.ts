import { keepPreviousData, useMutation, useQuery } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import { useInstitution } from '@/auth/institution';
import { paymentChanges, paymentKeys, paymentsApi, reportApi, reportKeys, type ReportRun } from './api';
import type { CreatePaymentValues } from './payment-forms';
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
