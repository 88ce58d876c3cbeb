import { useQuery } from '@tanstack/react-query';
import { useSessionUser } from '@/auth/hooks';
import { runtimeConfig } from '@/config/env';
import { chromeApi, chromeKeys, SILENT } from '@/components/app/chrome/chrome-api';

/** The counters' company is `user.company.id`, the same as `company_id` after every sign-in and switch. */
export function useChromeIds(): { companyId: string | number; userId: string | number } | null {
  const user = useSessionUser();
  return user ? { companyId: user.company.id, userId: user.id } : null;
}

export function useUnreads() {
  const ids = useChromeIds();
  const every = runtimeConfig().unreadsPollMs;
  return useQuery({
    queryKey: chromeKeys.unreads(ids?.companyId ?? '', ids?.userId ?? ''),
    queryFn: () => chromeApi.unreads(ids!.companyId, ids!.userId),
    enabled: ids !== null,
    refetchInterval: every > 0 ? every : false,
    meta: SILENT,
  });
}

export function useReleaseVersion(): string {
  const { data } = useQuery({ queryKey: chromeKeys.releaseNotes(), queryFn: chromeApi.latestReleaseTitle, staleTime: Infinity, meta: SILENT });
  return data ?? '';
}

/** The workplace record itself (null: none), under the key the menu's indicator reads. */
export function useWorkplaceRecord() {
  const ids = useChromeIds();
  return useQuery({
    queryKey: chromeKeys.workplace(ids?.companyId ?? ''),
    queryFn: () => chromeApi.workplace(ids!.companyId),
    enabled: ids !== null,
    staleTime: 5 * 60_000,
    meta: SILENT,
  });
}

/** Whether the workplace record exists; null until it is known. */
export function useHasWorkplace(): boolean | null {
  const { data } = useWorkplaceRecord();
  return data === undefined ? null : data !== null;
}
