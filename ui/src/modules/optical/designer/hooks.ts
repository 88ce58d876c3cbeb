import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { useEffect } from 'react';
import { useInstitution } from '@/auth/institution';
import { runtimeConfig } from '@/config/env';
import type { Id } from '@/lib/api';
import { designerApi, designerChanges, designerKeys } from './api';
import { omrOrigin, resolveImageUrl, type FormDesign, type Rect } from './geometry';

export function useFormList() {
  const { companyId } = useInstitution();
  return useQuery({ queryKey: designerKeys.list(companyId), queryFn: ({ signal }) => designerApi.list(companyId, signal) });
}

export function useFormDetail(formId: Id | null) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: designerKeys.detail(companyId, formId ?? ''),
    queryFn: ({ signal }) => designerApi.detail(companyId, formId!, signal),
    enabled: formId !== null,
    meta: { silent: true },
  });
}

/** The designer's calls: each page shows its own messages, so none reports on its own. */
export function useDesignerCalls() {
  const { companyId } = useInstitution();
  const silent = { silent: true } as const;
  return {
    upload: useMutation({ mutationFn: (file: Blob) => designerApi.upload(companyId, file), meta: silent }),
    detectPage: useMutation({ mutationFn: (path: string) => designerApi.detectPage(companyId, path), meta: silent }),
    detectRegion: useMutation({ mutationFn: ({ path, region }: { path: string; region: Rect }) => designerApi.detectRegion(companyId, path, region), meta: silent }),
    save: useMutation({
      mutationFn: (body: { formId: Id | null; name: string; examType: string; formImage: string; design: FormDesign }) => designerApi.save(companyId, body),
      meta: { ...silent, ...designerChanges.meta('save', companyId) },
    }),
    calibrate: useMutation({ mutationFn: ({ formId, sample }: { formId: Id; sample: string }) => designerApi.calibrate(companyId, formId, sample), meta: silent }),
    publish: useMutation({ mutationFn: (formId: Id) => designerApi.publish(companyId, formId), meta: { ...silent, ...designerChanges.meta('publish', companyId) } }),
  };
}

export function useArchiveForm() {
  const { companyId } = useInstitution();
  return useMutation({
    mutationFn: (formId: Id) => designerApi.archive(companyId, formId),
    meta: { silent: true, ...designerChanges.meta('archive', companyId) },
  });
}

/** The next opening of these forms reads them fresh. */
export function useDropDetailsOnLeave(ids: readonly (Id | null)[]) {
  const { companyId } = useInstitution();
  const client = useQueryClient();
  const key = ids.filter((id) => id !== null).join('|');
  useEffect(() => () => {
    for (const id of key.split('|').filter(Boolean)) client.removeQueries({ queryKey: designerKeys.detail(companyId, /^\d+$/.test(id) ? Number(id) : id) });
  }, [client, companyId, key]);
}

export function useImageUrl() {
  const origin = omrOrigin(runtimeConfig().omrApiUrl);
  return (path: string | null | undefined) => resolveImageUrl(path, origin);
}
