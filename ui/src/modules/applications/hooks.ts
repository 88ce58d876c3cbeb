import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import { useSessionUser } from '@/auth/hooks';
import { sessionStore } from '@/auth/session-store';
import { prepare } from '@/components/app/html-content';
import { useInstitution } from '@/auth/institution';
import { useListParams, useListQuery } from '@/lib/list';
import { LOOKUPS, useLookup } from '@/lib/lookups';
import {
  registrationChanges, registrationKeys, registrationsApi, type PreRegistrationFields, type Registration,
  type RegistrationFilters, type RegistrationRow, type TabKey,
} from './api';
import { DIALOG_TEXTS, preRegistrationBody, type DialogMode } from './forms';

export const LIST_DEFAULTS: RegistrationFilters = {
  page: 1, limit: 10, name: '', identity: '', classes: '', classes_branch: '', phone: '', registration_date: '', active_period: '',
};

/** One tab's list state (kept in the address, each change a history entry) and its query. */
export function useRegistrationList(tab: TabKey) {
  const { companyId } = useInstitution();
  const list = useListParams({
    defaults: LIST_DEFAULTS,
    urlSync: true,
    urlMode: 'push',
    debounceKeys: ['name', 'identity', 'phone'],
  });
  const query = useListQuery<RegistrationRow, RegistrationFilters & { tab: TabKey }>({
    domain: 'registration',
    companyId,
    params: list.applied && { tab, ...list.applied },
    fetch: ({ tab: _tab, ...filters }, signal) => registrationsApi.list(companyId, tab, filters, signal),
  });
  return { list, query };
}

/** The company flags the registration screens read. */
export function useCompanyFlags() {
  const company = (useSessionUser()?.company ?? {}) as Record<string, unknown>;
  return { isAcademy: company.is_specialized_academy === true, stamp: typeof company.stamp === 'string' ? company.stamp : '' };
}

/** The payment lookups the dialog needs, read as soon as the list opens. */
export function useWarmPaymentLookups() {
  const { companyId } = useInstitution();
  useLookup(LOOKUPS.paymentMethods, companyId);
  useLookup(LOOKUPS.paymentInstallments, companyId);
}

export function useRegistrationChanges() {
  const { companyId } = useInstitution();
  const remove = useMutation({
    mutationFn: (row: RegistrationRow) => registrationsApi.remove(companyId, row.id),
    meta: registrationChanges.meta('delete', companyId),
  });
  const createPre = useMutation({
    mutationFn: (fields: PreRegistrationFields) => registrationsApi.createPre(companyId, preRegistrationBody(fields)),
    meta: registrationChanges.meta('preCreate', companyId),
  });
  const saveDefinite = useMutation({
    mutationFn: async ({ mode, body }: { mode: DialogMode; body: Registration }): Promise<Registration | undefined> =>
      DIALOG_TEXTS[mode].call === 'create'
        ? registrationsApi.createCertain(companyId, body)
        : (await registrationsApi.saveCertain(companyId, body), undefined),
    meta: registrationChanges.meta(({ mode }: { mode: DialogMode }) => (mode === 'new' ? 'create' : mode), companyId),
  });
  return { remove, createPre, saveDefinite };
}

/** One registration as the detail call returns it; null when the service knows none. */
export function useRegistrationDetail(studentId: number | string | undefined, enabled = true) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: registrationKeys.detail(companyId, studentId ?? ''),
    queryFn: ({ signal }) => registrationsApi.detail(companyId, studentId!, signal),
    enabled: enabled && studentId != null,
    meta: { silent: true },
  });
}

/** The "Email Oluştur" call: silent on failure, busy while it runs. */
export function useEmailSuggestion() {
  const { companyId } = useInstitution();
  const [busy, setBusy] = useState(false);
  const suggest = async (name: string): Promise<string> => {
    setBusy(true);
    try {
      return await registrationsApi.suggestEmail(companyId, name);
    } catch {
      return '';
    } finally {
      setBusy(false);
    }
  };
  return { busy, suggest };
}

/** The agreement, unescaped and sanitised before any editor or page sees it. */
export function useAgreement() {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: registrationKeys.agreement(companyId),
    queryFn: async ({ signal }) => prepare(await registrationsApi.agreement(companyId, signal)),
  });
}

export function useSaveAgreement() {
  const { companyId } = useInstitution();
  return useMutation({
    mutationFn: (html: string) => registrationsApi.saveAgreement(companyId, html),
    meta: registrationChanges.meta('agreement', companyId),
  });
}

/** The company's stamp; copied into the signed-in company record so that print-outs find it. */
export function useStamp() {
  const { companyId } = useInstitution();
  const client = useQueryClient();
  const query = useQuery({ queryKey: registrationKeys.stamp(companyId), queryFn: ({ signal }) => registrationsApi.stamp(companyId, signal) });
  useEffect(() => {
    if (query.data !== undefined) sessionStore.patchCompany({ stamp: query.data });
  }, [query.data]);
  const keep = (url: string) => {
    client.setQueryData(registrationKeys.stamp(companyId), url);
    sessionStore.patchCompany({ stamp: url });
  };
  const upload = useMutation({ mutationFn: (file: Blob) => registrationsApi.uploadStamp(companyId, file), onSuccess: keep });
  const remove = useMutation({ mutationFn: () => registrationsApi.removeStamp(companyId), onSuccess: () => keep('') });
  return { stamp: query.data ?? '', upload, remove };
}
