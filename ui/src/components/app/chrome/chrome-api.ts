import type { QueryClient } from '@tanstack/react-query';
import { apiClient, type Id } from '@/lib/api';

export interface UnreadCounts {
  notifications_unread_count: number;
  messages_unread_count: number;
}

export interface NotificationRecord {
  id: Id;
  title: string;
  content: string;
  created_at: string;
}

export interface GlobalSearchResult {
  students: { id: Id; name_lastname?: string; registration_type?: string; class_name?: string | null; parent_phone?: string | null }[];
  users: { id: Id; name?: string; surname?: string; email?: string }[];
  current_accounts: { id: Id; name?: string }[];
}

export interface ReleaseNote {
  title?: string;
  is_latest?: boolean;
}

const count = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : 0);
const list = <T,>(value: unknown): T[] => (Array.isArray(value) ? (value as T[]) : []);

/** Keys of the top bar's reads; the counters carry `user.company.id`. */
export const chromeKeys = {
  unreads: (companyId: Id, userId: Id) => ['unreads', 'list', companyId, userId] as const,
  notifications: (companyId: Id) => ['notifications', 'list', companyId] as const,
  search: (companyId: Id, q: string) => ['search', 'global', companyId, q] as const,
  releaseNotes: () => ['releaseNotes', 'list'] as const,
  workplace: (companyId: Id) => ['iyzipay', 'workplace-inquiry', companyId] as const,
};

/**
 * The messages module lowers the envelope's badge by what it has read, without waiting for the next poll.
 */
export function lowerMessagesUnread(client: QueryClient, companyId: Id, userId: Id, read: number): void {
  client.setQueryData<UnreadCounts>(chromeKeys.unreads(companyId, userId), (old) =>
    old ? { ...old, messages_unread_count: Math.max(0, old.messages_unread_count - read) } : old,
  );
}

/** Background reads of the chrome: they never raise an error toast. */
export const SILENT = { silent: true } as const;

export const chromeApi = {
  async unreads(companyId: Id, userId: Id): Promise<UnreadCounts> {
    const { data } = await apiClient.get('/unreads/list', { params: { company_id: companyId, user_id: userId } });
    return { notifications_unread_count: count(data?.notifications_unread_count), messages_unread_count: count(data?.messages_unread_count) };
  },
  async notifications(companyId: Id): Promise<NotificationRecord[]> {
    const { data } = await apiClient.get('/notifications/list', {
      params: { page: 1, limit: 10, sortBy: 'desc', notifications_id: companyId },
    });
    return list<NotificationRecord>(data?.results);
  },
  async markNotificationsRead(companyId: Id): Promise<void> {
    await apiClient.post('/notifications/read', { notifications_id: companyId });
  },
  async search(companyId: Id, q: string, signal?: AbortSignal): Promise<GlobalSearchResult> {
    const { data } = await apiClient.get('/search/global', { params: { company_id: companyId, q }, signal });
    return { students: list(data?.students), users: list(data?.users), current_accounts: list(data?.current_accounts) };
  },
  async latestReleaseTitle(): Promise<string> {
    const { data } = await apiClient.get('/release-notes/list');
    const notes = list<ReleaseNote>(Array.isArray(data) ? data : data?.results);
    return notes.find((note) => note.is_latest === true)?.title ?? '';
  },
  /**
   * The marketplace workplace record, or null when none exists; a failure counts as none. The settings card
   * reads the same query, so saving the record there puts the menu's indicator out.
   */
  async workplace(companyId: Id): Promise<Record<string, unknown> | null> {
    try {
      const { data } = await apiClient.get('/iyzipay/market-place/workplace-inquiry', { params: { company_id: companyId } });
      return typeof data === 'object' && data !== null && !Array.isArray(data) && Object.keys(data).length > 0 ? (data as Record<string, unknown>) : null;
    } catch {
      return null;
    }
  },
};
