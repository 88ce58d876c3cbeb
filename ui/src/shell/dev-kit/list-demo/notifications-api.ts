import { apiClient } from '@/lib/api';
import { toPagedResult, type PagedResult } from '@/lib/list';
import { listKey, type CompanyId } from '@/lib/query';

export interface DemoNotification {
  id: number;
  title: string;
  content: string;
  created_at: string;
}

export interface DemoListValues extends Record<string, unknown> {
  page: number;
  limit: number;
  sortBy: '' | 'asc' | 'desc';
  q: string;
}

/** The sandbox's paged notifications, the demo's server list. */
export const demoNotificationsQuery = (companyId: CompanyId, params: DemoListValues | undefined) => ({
  queryKey: listKey('notifications', companyId, params),
  queryFn: async ({ signal }: { signal: AbortSignal }): Promise<PagedResult<DemoNotification>> => {
    const { data } = await apiClient.get('/notifications/list', { params: { ...params, notifications_id: companyId }, signal });
    return toPagedResult<DemoNotification>(data);
  },
  enabled: params !== undefined,
});
