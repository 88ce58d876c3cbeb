// Card readers: the service's requests about devices, taps and cards, their query keys and what each change
// makes stale; the readers' own commands are in `reader.ts`.
import { apiClient, getList, post, type Id } from '@/lib/api';
import { toPagedResult, type PagedResult } from '@/lib/list';
import { defineChanges, domainKey, type CompanyId } from '@/lib/query';

export interface Device {
  product_id: Id;
  product?: { id?: Id; name?: string; purpose_of_usage?: string; unique_key?: string; created_at?: string } | null;
  local_ip?: string;
  mdns_name?: string;
}

export interface TapRecord {
  id?: Id;
  record_type?: string;
  employee?: { name?: string; surname?: string } | null;
  registration?: { name_lastname?: string } | null;
  card_info?: { unique_key?: string; purpose_of_usage?: string } | null;
  created_at?: string;
}

export interface DefinedCard {
  id: Id;
  user_type?: string;
  employee?: { name_lastname?: string } | null;
  registration?: { name_lastname?: string } | null;
  card_info?: { unique_key?: string; purpose_of_usage?: string } | null;
  created_at?: string;
}

export interface ReaderStudent {
  id: Id;
  name_lastname?: string;
}

export type PersonTab = 'students' | 'employees';

export interface HistoryParams {
  page: number;
  limit: number;
  person: Id | '';
  start_date: string;
  end_date: string;
}

export interface CardParams {
  page: number;
  limit: number;
  person: Id | '';
}

export interface TabPage<T> extends PagedResult<T> {
  count: number;
}

export const deviceKeys = {
  devices: (companyId: CompanyId, params: object) => domainKey('products', 'devices', companyId, params),
  history: (companyId: CompanyId, params: object) => domainKey('products', 'device-history', companyId, params),
  cardLists: ['products', 'cards'] as const,
  cards: (companyId: CompanyId, params: object) => domainKey('products', 'cards', companyId, params),
  readerStudents: (companyId: CompanyId) => domainKey('esp8266', 'registrations', companyId),
};

export const deviceChanges = defineChanges({
  deleteCard: { refetch: [deviceKeys.cardLists] },
  // A card given through a reader shows in the card lists once it is read.
  identify: { stale: [deviceKeys.cardLists] },
});

type Side = { records?: unknown[]; cards?: unknown[]; count?: unknown; totalResults?: unknown; totalPages?: unknown } | undefined;

/** One tab's side of a two-sided answer as a page. */
export function sideOf<T>(answer: unknown, tab: PersonTab, rows: 'records' | 'cards', params: { page: number; limit: number }): TabPage<T> {
  const results = (answer as { results?: Record<PersonTab, Side> } | null)?.results;
  const side = results?.[tab];
  const list = Array.isArray(side?.[rows]) ? (side![rows] as T[]) : [];
  const total = Number(side?.count ?? side?.totalResults ?? list.length) || 0;
  const page = toPagedResult<T>({ results: list, page: params.page, limit: params.limit, totalResults: total, totalPages: side?.totalPages });
  return { ...page, count: total };
}

const personField = (tab: PersonTab) => (tab === 'students' ? 'registration_id' : 'registration_employee_id');

export const devicesApi = {
  devices: async (companyId: CompanyId, params: { page: number; limit: number }, signal?: AbortSignal) =>
    toPagedResult<Device>((await apiClient.get('/products/devices/list', { params: { company_id: companyId, ...params }, signal })).data),
  history: async (companyId: CompanyId, device: { id: Id; chipId: string }, tab: PersonTab, params: HistoryParams, signal?: AbortSignal) => {
    const query: Record<string, unknown> = {
      company_id: companyId, page: params.page, limit: params.limit, sortBy: 'desc', chip_id: device.chipId, id: device.id,
    };
    if (params.person !== '') query[personField(tab)] = params.person;
    if (params.start_date) query.start_date = params.start_date;
    if (params.end_date) query.end_date = params.end_date;
    return (await apiClient.get<unknown>('/products/devices/detail/list', { params: query, signal })).data;
  },
  report: (companyId: CompanyId, body: { chip_id: string; start_date: string; end_date: string; person_id?: Id }) =>
    post<ArrayBuffer>('/products/devices/detailed-report', { ...body, company_id: companyId }, { responseType: 'arraybuffer' }),
  identify: (companyId: CompanyId, body: { product_id: Id; name_lastname?: string; registration_id?: Id; employee_id?: Id }) =>
    post<{ mdns_name?: unknown } | null>('/products/card-identification', { ...body, company_id: companyId }),
  cards: async (companyId: CompanyId, tab: PersonTab, params: CardParams, signal?: AbortSignal) => {
    const query: Record<string, unknown> = { company_id: companyId, page: params.page, limit: params.limit, sortBy: 'desc' };
    if (params.person !== '') query[personField(tab)] = params.person;
    return (await apiClient.get<unknown>('/products/card/list', { params: query, signal })).data;
  },
  deleteCard: (companyId: CompanyId, id: Id) => post('/products/card/delete', { id, company_id: companyId }),
  readerStudents: (companyId: CompanyId, signal?: AbortSignal) => getList<ReaderStudent>('/esp8266/company/registration/list', { company_id: companyId }, signal),
};
