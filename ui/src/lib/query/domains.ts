/** The fixed domain names every query key starts with. */
export const QUERY_DOMAINS = [
  'aboutus', 'ai', 'announcements', 'auth', 'banks', 'branches', 'bulkTransactions', 'cashes', 'classes',
  'classesBranch', 'commission', 'company', 'contact', 'contactinfo', 'currentAccounts', 'dashboard', 'email',
  'employees', 'esp8266', 'exam', 'examclasses', 'examination', 'examsessions', 'fileManager', 'founders',
  'homeworks', 'homeworksCompleted', 'incomeExpenses', 'iyzipay', 'jobapplications', 'jobs', 'lessonsManagement',
  'logs', 'majors', 'management', 'meeting', 'menus', 'messages', 'notifications', 'other', 'pages',
  'paymentinstallment', 'paymentmethod', 'payments', 'periods', 'popup', 'products', 'registration',
  'releaseNotes', 'releasenote', 'report', 'roles', 'schools', 'search', 'seo', 'slide', 'smsEntegration', 'stock',
  'subscribers', 'tickets', 'timetable', 'todos', 'transfers', 'unreads', 'upload', 'omrAnswerKeys', 'omrAuth',
  'omrDesigner', 'omrExam', 'omrExams', 'omrForm', 'omrGains', 'omrUpload', 'session', 'shell',
] as const;

export type QueryDomain = (typeof QUERY_DOMAINS)[number];

const DOMAIN_SET: ReadonlySet<string> = new Set(QUERY_DOMAINS);
export const isQueryDomain = (value: unknown): value is QueryDomain =>
  typeof value === 'string' && DOMAIN_SET.has(value);

export type CompanyId = number | string;

/** `[domain, kind, companyId, id-or-params]`, the shape of every key. */
export type DomainKey<K extends string = string, P = unknown> =
  | readonly [QueryDomain, K, CompanyId]
  | readonly [QueryDomain, K, CompanyId, P];

export function domainKey<K extends string, P>(domain: QueryDomain, kind: K, companyId: CompanyId, idOrParams?: P) {
  return idOrParams === undefined
    ? ([domain, kind, companyId] as const)
    : ([domain, kind, companyId, idOrParams] as const);
}

export const listKey = <P>(domain: QueryDomain, companyId: CompanyId, params: P) =>
  [domain, 'list', companyId, params] as const;

export const lookupKey = <P>(domain: QueryDomain, companyId: CompanyId, params?: P) =>
  domainKey(domain, 'lookup', companyId, params);

/** Parameters without null or undefined values, for modules whose list keys leave them out. */
export function compactParams<P extends object>(params: P): Partial<P> {
  return Object.fromEntries(Object.entries(params).filter(([, v]) => v != null)) as Partial<P>;
}
