import type { ChangeMeta } from './change-effects';
import type { ErrorReportOptions } from './error-report';

export type MutationMeta = ErrorReportOptions & Partial<ChangeMeta>;

/** Every query's and change's `meta` may carry the reporting options; a change's also what it touches. */
declare module '@tanstack/react-query' {
  interface Register {
    queryMeta: ErrorReportOptions & Record<string, unknown>;
    mutationMeta: MutationMeta & Record<string, unknown>;
  }
}
