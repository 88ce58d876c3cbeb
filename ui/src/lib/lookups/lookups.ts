import { queryOptions, useQuery } from '@tanstack/react-query';
import { apiClient } from '@/lib/api';
import { toList, toPagedResult, type PagedResult } from '@/lib/list/paged-result';
import { type CompanyId, domainKey, type QueryDomain } from '@/lib/query/domains';

/** A lookup answered fresh from the cache for 5 minutes, on every screen of the same company. */
export const LOOKUP_STALE_MS = 5 * 60_000;

type Row = Record<string, unknown>;
type Params = Record<string, unknown>;

interface LookupSpec<P extends Params | undefined> {
  domain: QueryDomain;
  kind?: 'lookup' | 'lookup-all';
  path: string;
  shape: 'list' | 'paged';
  /** The fourth key element, from the caller's parameters; absent for lookups keyed by company only. */
  keyParams?: (params: P) => Params | undefined;
  /** What is sent. */
  request: (companyId: CompanyId, params: P) => Params | undefined;
}

export interface Lookup<P extends Params | undefined, R> {
  spec: LookupSpec<P>;
  /** Phantom: the shape of the result. */
  readonly result?: R;
}

const lookup = <P extends Params | undefined, R>(spec: LookupSpec<P>): Lookup<P, R> => ({ spec });
const byCompany = (companyId: CompanyId) => ({ company_id: companyId });

/** The shared option lists. */
export const LOOKUPS = {
  classes: lookup<undefined, Row[]>({ domain: 'classes', path: '/classes/list', shape: 'list', request: byCompany }),
  classesBranch: lookup<undefined, Row[]>({
    domain: 'classesBranch', path: '/classesBranch/list', shape: 'list', request: byCompany,
  }),
  /** Without `user_id` the key has no fourth element and the request none of it. */
  periods: lookup<{ user_id?: CompanyId } | undefined, Row[]>({
    domain: 'periods', path: '/periods/list', shape: 'list',
    keyParams: (p) => (p?.user_id === undefined ? undefined : { user_id: p.user_id }),
    request: (c, p) => (p?.user_id === undefined ? byCompany(c) : { company_id: c, user_id: p.user_id }),
  }),
  banks: lookup<undefined, Row[]>({ domain: 'banks', path: '/banks/list', shape: 'list', request: byCompany }),
  banksAll: lookup<undefined, Row[]>({
    domain: 'banks', kind: 'lookup-all', path: '/banks/all-list', shape: 'list', request: () => undefined,
  }),
  cashes: lookup<undefined, Row[]>({ domain: 'cashes', path: '/cashes/list', shape: 'list', request: byCompany }),
  employees: lookup<undefined, PagedResult<Row>>({
    domain: 'employees', path: '/employees/list', shape: 'paged',
    keyParams: () => ({ page: 1, limit: 1000 }),
    request: (c) => ({ company_id: c, page: 1, limit: 1000 }),
  }),
  majors: lookup<Params | undefined, PagedResult<Row>>({
    domain: 'majors', path: '/majors/list', shape: 'paged',
    keyParams: (p) => ({ page: 1, limit: 1000, ...p }),
    request: (c, p) => ({ company_id: c, page: 1, limit: 1000, ...p }),
  }),
  jobs: lookup<undefined, Row[]>({ domain: 'jobs', path: '/jobs/list', shape: 'list', request: byCompany }),
  lessonsManagement: lookup<undefined, Row[]>({
    domain: 'lessonsManagement', path: '/lessons-management/list', shape: 'list', request: byCompany,
  }),
  homeworkLessons: lookup<undefined, Row[]>({
    domain: 'homeworks', path: '/homeworks/lessons', shape: 'list', request: () => undefined,
  }),
  paymentMethods: lookup<undefined, Row[]>({
    domain: 'paymentmethod', path: '/paymentmethod/list', shape: 'list', request: () => undefined,
  }),
  paymentInstallments: lookup<undefined, Row[]>({
    domain: 'paymentinstallment', path: '/paymentinstallment/list', shape: 'list', request: () => undefined,
  }),
  registrations: lookup<undefined, PagedResult<Row>>({
    domain: 'registration', path: '/registration/certain/list', shape: 'paged',
    keyParams: () => ({ page: 1, limit: 1500 }),
    request: (c) => ({ id: c, page: 1, limit: 1500 }),
  }),
  exams: lookup<undefined, PagedResult<Row>>({
    domain: 'exam', path: '/exam/records/list', shape: 'paged',
    keyParams: () => ({ page: 1, limit: 1500 }),
    request: (c) => ({ id: c, page: 1, limit: 1500 }),
  }),
  stockCategories: lookup<undefined, Row[]>({
    domain: 'stock', path: '/stock/categories', shape: 'list', request: byCompany,
  }),
} as const;

export type LookupName = keyof typeof LOOKUPS;

/** The query of a lookup: its key, request and staleness; a 403 leaves the select empty without a toast. */
export function lookupQuery<P extends Params | undefined, R>(
  { spec }: Lookup<P, R>,
  companyId: CompanyId,
  params?: P,
) {
  const p = params as P;
  return queryOptions({
    queryKey: domainKey(spec.domain, spec.kind ?? 'lookup', companyId, spec.keyParams?.(p)),
    queryFn: async ({ signal }): Promise<R> => {
      const { data } = await apiClient.get<unknown>(spec.path, { params: spec.request(companyId, p), signal });
      return (spec.shape === 'paged' ? toPagedResult(data) : toList(data)) as R;
    },
    staleTime: LOOKUP_STALE_MS,
    meta: { silentStatus: [403] },
  });
}

export interface UseLookupOptions<P> {
  params?: P;
  /** false keeps the request from being sent (for example until a form needs the list). */
  enabled?: boolean;
}

/** A lookup for the company at hand; disabled while there is no company. */
export function useLookup<P extends Params | undefined, R>(
  definition: Lookup<P, R>,
  companyId: CompanyId | null | undefined,
  options: UseLookupOptions<P> = {},
) {
  return useQuery({
    ...lookupQuery(definition, companyId ?? '', options.params),
    enabled: companyId != null && companyId !== '' && (options.enabled ?? true),
  });
}
