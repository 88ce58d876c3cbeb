import { apiClient, post, type Id } from '@/lib/api';
import { toPagedResult, type PagedResult } from '@/lib/list';
import { defineChanges, domainKey, type CompanyId } from '@/lib/query';

export interface MailAccount {
  id: Id;
  user_email: string;
  host: string;
  port: number | string;
  tls: boolean;
  rejectUnauthorized?: boolean;
  [field: string]: unknown;
}

export interface MailFolder {
  name: string;
  path: string;
  attribs?: string[];
  status?: { messages?: { unseen?: unknown; total?: unknown } };
}

export interface MailRow {
  index: number;
  uid: Id;
  from?: { text?: string };
  subject?: string;
  date?: string;
  flag?: unknown;
}

export interface MailMessage {
  subject?: string;
  html?: unknown;
  textAsHtml?: string;
  from?: { text?: string; html?: string };
  date?: string;
  flag?: unknown;
}

export type InboxParams = {
  page: number;
  limit: number;
  search_criteria: string;
};

export interface Person {
  companyId: CompanyId;
  userId: Id;
}

export interface AccountFields {
  user: string;
  password: string;
  host: string;
  port: string;
  tls: boolean;
}

export interface OutgoingMail {
  to: string;
  cc?: string;
  subject: string;
  body: string;
}

export const emailKeys = {
  accounts: (companyId: CompanyId) => domainKey('email', 'accounts', companyId),
  lists: ['email', 'inbox-list'] as const,
  list: (companyId: CompanyId, params?: object) => domainKey('email', 'inbox-list', companyId, params),
  detail: (companyId: CompanyId, params: object) => domainKey('email', 'detail', companyId, params),
};

export const emailChanges = defineChanges({
  add: { refetch: [['email', 'accounts']] },
  update: { refetch: [['email', 'accounts'], emailKeys.lists] },
  rows: { refetch: [emailKeys.lists] },
});

// A key that names a credential, however it is spelt.
const CREDENTIAL = /pass|secret|token/i;

/** The active account as the list request carries it: never with a credential, whatever the service sent along. */
export function accountForQuery(account: MailAccount): Record<string, unknown> {
  return Object.fromEntries(Object.entries(account).filter(([key]) => !CREDENTIAL.test(key)));
}

const who = ({ companyId, userId }: Person) => ({ company_id: companyId, user_id: userId });

export const emailApi = {
  accounts: async (person: Person, signal?: AbortSignal): Promise<MailAccount[]> => {
    const { data } = await apiClient.get<unknown>('/email/email-accounts', { params: who(person), signal });
    return Array.isArray(data) ? (data as MailAccount[]) : [];
  },
  list: async (person: Person, account: MailAccount, box: string, params: InboxParams, signal?: AbortSignal): Promise<{ page: PagedResult<MailRow>; boxes: MailFolder[] }> => {
    const { data } = await apiClient.get<unknown>('/email/inbox-list', {
      params: { ...who(person), ...params, account: accountForQuery(account), box, account_id: account.id },
      signal,
    });
    const boxes = (data as { boxesArray?: unknown } | null)?.boxesArray;
    return { page: toPagedResult<MailRow>(data), boxes: Array.isArray(boxes) ? (boxes as MailFolder[]) : [] };
  },
  detail: async (person: Person, box: string, uid: Id, accountId: Id, signal?: AbortSignal): Promise<MailMessage> => {
    const { data } = await apiClient.get<unknown>('/email/details', { params: { ...who(person), box, email_id: uid, account_id: accountId }, signal });
    return data !== null && typeof data === 'object' && !Array.isArray(data) ? (data as MailMessage) : {};
  },
  connect: (person: Person, fields: AccountFields) =>
    post('/email/connect', { ...fields, rejectUnauthorized: true, type: 'gmail', company_id: person.companyId }),
  update: (person: Person, account: MailAccount, fields: AccountFields) =>
    post('/email/update', { id: account.id, ...fields, rejectUnauthorized: account.rejectUnauthorized ?? true, type: 'gmail', company_id: person.companyId }),
  remove: (person: Person, accountId: Id, box: string, indexes: number[]) => post('/email/delete', { uids: indexes, account_id: accountId, box, ...who(person) }),
  markRead: (person: Person, accountId: Id, box: string, indexes: number[]) => post('/email/mark-read', { uids: indexes, account_id: accountId, box, ...who(person) }),
  markUnread: (person: Person, accountId: Id, box: string, indexes: number[]) => post('/email/mark-unread', { uids: indexes, account_id: accountId, box, ...who(person) }),
  send: (person: Person, accountId: Id, mail: OutgoingMail) => {
    const body: Record<string, unknown> = { account_id: accountId, to: mail.to, subject: mail.subject, body: mail.body, ...who(person) };
    if (mail.cc) body.cc = mail.cc;
    return post('/email/send', body);
  },
};
