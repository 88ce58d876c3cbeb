export { createQueryClient, QUERY_GC_MS, retryQuery } from './client';
export {
  compactParams, domainKey, isQueryDomain, listKey, lookupKey, QUERY_DOMAINS,
  type CompanyId, type DomainKey, type QueryDomain,
} from './domains';
export {
  reportError, reportedMessage, reportOperationError, shouldReport, type ErrorReportOptions,
} from './error-report';
export type { MutationMeta } from './meta';
export { applyChange, defineChanges, type ChangeEffect, type ChangeMeta, type ChangeTable } from './change-effects';
