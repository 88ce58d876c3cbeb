import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { useCallback, useState } from 'react';
import { useInstitution } from '@/auth/institution';
import { notify } from '@/lib/toast';
import { platform } from '@/platform/platform';
import { gibApi, gibChanges, gibKeys, type ApprovalCode } from './api';
import { credentialsOf, NO_CREDENTIALS, storeCredentials, storedCredentials, type GibCredentials } from './credentials';
import type { DraftInvoiceRequest } from './draft-form';
import { externalInvoiceUrl } from '../payment-rules';
import { paymentKeys, paymentsApi } from '../api';
import { escapeForPre } from './documents';
import type { GibInvoice, InvoiceFilters } from './types';

const NO_REFETCH = { refetchOnWindowFocus: false, refetchOnReconnect: false } as const;

/**
 * The credentials call of the page, on every entry: the answer goes to the secret store only (the query keeps
 * the user code alone); a failure or an empty answer clears the store.
 */
export function usePageCredentials() {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: gibKeys.auth(companyId),
    queryFn: async ({ signal }) => {
      try {
        const credentials = await gibApi.credentials(companyId, signal);
        storeCredentials(credentials);
        return { username: credentials?.username ?? null };
      } catch (error) {
        storeCredentials(null);
        throw error;
      }
    },
    staleTime: 0,
    gcTime: 0,
    ...NO_REFETCH,
  });
}

/** Stored credentials, else a fresh uncached read; none: the error toast, and null. */
export function useCredentialsForAction() {
  const { companyId } = useInstitution();
  return useCallback(async (): Promise<GibCredentials | null> => {
    const stored = storedCredentials();
    if (stored) return stored;
    let fetched: GibCredentials | null;
    try {
      fetched = await gibApi.credentials(companyId);
    } catch {
      fetched = null;
    }
    if (!fetched) {
      storeCredentials(null);
      notify.error(NO_CREDENTIALS);
      return null;
    }
    storeCredentials(fetched);
    return fetched;
  }, [companyId]);
}

/** The portal's lookups and the buyer records, read once for the page's life. */
export function useGibLookups(enabled = true) {
  const { companyId } = useInstitution();
  return useQuery({ queryKey: gibKeys.types(companyId), queryFn: ({ signal }) => gibApi.types(companyId, signal), staleTime: Infinity, enabled });
}

export function useGibRecords(enabled = true) {
  const { companyId } = useInstitution();
  return useQuery({ queryKey: gibKeys.records(companyId), queryFn: ({ signal }) => gibApi.records(companyId, signal), staleTime: Infinity, enabled });
}

/** Warms both for a screen that opens the draft dialog. */
export function useWarmGibLookups(enabled: boolean) {
  useGibLookups(enabled);
  useGibRecords(enabled);
}

/** A listing, read only when its filters are applied. */
export function useInvoiceListing(kind: 'created' | 'received', username: string | null, filters: InvoiceFilters | null) {
  const { companyId } = useInstitution();
  const enabled = username !== null && filters !== null;
  const empty: InvoiceFilters = { startDate: '', endDate: '', approvalStatus: 'all' };
  const key = kind === 'created' ? gibKeys.invoices(companyId, username ?? '', filters ?? empty) : gibKeys.listing(companyId, username ?? '', filters ?? empty);
  return useQuery({
    queryKey: key,
    queryFn: ({ signal }) => {
      const credentials = storedCredentials();
      if (!credentials) throw new Error(NO_CREDENTIALS);
      return kind === 'created' ? gibApi.invoices(companyId, credentials, filters!, signal) : gibApi.listing(companyId, credentials, filters!, signal);
    },
    enabled,
    ...NO_REFETCH,
  });
}

export function useGibChanges() {
  const { companyId } = useInstitution();
  return {
    sign: useMutation({ mutationFn: (body: object) => gibApi.sign(companyId, body), meta: gibChanges.meta('sign', companyId) }),
    remove: useMutation({
      mutationFn: ({ credentials, row, reason }: { credentials: GibCredentials; row: GibInvoice; reason: string }) => gibApi.remove(companyId, credentials, row, reason),
      meta: gibChanges.meta('remove', companyId),
    }),
    draft: useMutation({ mutationFn: (request: DraftInvoiceRequest) => gibApi.draft(request), meta: gibChanges.meta('draft', companyId) }),
  };
}

/** URL, XML, ZIP and HTML of an invoice; `htmlLoading` names the invoice whose preview is on its way. */
export function useDocumentActions() {
  const [htmlLoading, setHtmlLoading] = useState<string | null>(null);
  const run = useCallback(async (kind: 'url' | 'xml' | 'zip' | 'html', credentials: GibCredentials, invoiceOrUuid: string, approvalStatus: ApprovalCode) => {
    const request = { credentials, invoiceOrUuid, approvalStatus };
    if (kind === 'url') {
      const address = externalInvoiceUrl(await gibApi.documentUrl(request));
      if (!address) {
        notify.error('Belge adresi geçerli değil.');
        return;
      }
      notify.success('Belge oluşturuldu.');
      platform.openExternal(address);
    } else if (kind === 'xml') {
      const xml = await gibApi.documentXml(request);
      notify.success('Belge oluşturuldu.');
      platform.previewHtml(`<pre>${escapeForPre(xml)}</pre>`, { title: 'XML Data' });
    } else if (kind === 'zip') {
      const data = await gibApi.documentZip(request);
      await platform.saveFile({ data: new Uint8Array(data), filename: `${invoiceOrUuid}.zip`, mime: 'application/zip' });
      notify.success('Belge oluşturuldu.');
    } else {
      setHtmlLoading(invoiceOrUuid);
      try {
        const html = await gibApi.documentHtml(request);
        if (!html.trim()) {
          notify.error('Fatura içeriği alınamadı.');
          return;
        }
        notify.success('Belge oluşturuldu.');
        platform.previewHtml(html, { title: 'Fatura' });
      } finally {
        setHtmlLoading(null);
      }
    }
  }, []);
  return { run, htmlLoading };
}

export function useForgetStatus() {
  const client = useQueryClient();
  const { companyId } = useInstitution();
  return () => {
    client.setQueryData(paymentKeys.gibStatus(companyId), null);
  };
}

/** The company's access status, for the access card: silent on errors. */
export function useGibAccessStatus() {
  const { companyId } = useInstitution();
  return useQuery({ queryKey: paymentKeys.gibStatus(companyId), queryFn: ({ signal }) => paymentsApi.gibStatus(companyId, signal), meta: { silent: true } });
}

/** Check the login, then save what the check answered. */
export function useSaveGibLogin() {
  const { companyId } = useInstitution();
  return useMutation({
    mutationFn: async (typed: GibCredentials) => {
      const checked = credentialsOf(await gibApi.checkLogin(companyId, typed)) ?? typed;
      await gibApi.saveLogin(companyId, checked);
    },
    meta: gibChanges.meta('login', companyId),
  });
}
