import type { ErrorReportOptions } from './error-report';
import type { KeyPrefix } from './invalidate';

export interface MutationMeta extends ErrorReportOptions {
  /** Key prefixes marked stale once the change succeeded. */
  invalidates?: readonly KeyPrefix[];
}

/** Every query's and change's `meta` may carry the reporting options. */
declare module '@tanstack/react-query' {
  interface Register {
    queryMeta: ErrorReportOptions & Record<string, unknown>;
    mutationMeta: MutationMeta & Record<string, unknown>;
  }
}
