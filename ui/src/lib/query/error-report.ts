import { AxiosHeaders } from 'axios';
import { isCancelledError } from '@tanstack/react-query';
import { DEFAULT_ERROR_MESSAGE, errorMessageOf, isApiError } from '@/lib/api';
import { notify } from '@/lib/toast';

/** What a query's or change's `meta` may say about reporting its failure. */
export interface ErrorReportOptions {
  /** Never report. */
  silent?: boolean;
  /** HTTP statuses not to report. */
  silentStatus?: readonly number[];
  /** Text shown instead of the error's own. */
  errorMessage?: string;
  /** Toast duration in ms, or computed from the error. */
  errorDuration?: number | ((error: unknown) => number | undefined);
}

function carriedBearerToken(error: { config?: { headers?: unknown } }): boolean {
  const headers = error.config?.headers;
  if (!headers) return false;
  const value = AxiosHeaders.from(headers as AxiosHeaders).get('Authorization');
  return typeof value === 'string' && value.startsWith('Bearer ');
}

function wasCancelled(error: unknown): boolean {
  if (isApiError(error)) return error.isCanceled;
  return isCancelledError(error) || (error instanceof Error && error.name === 'AbortError');
}

/**
 * Whether a failure deserves a toast. A cancelled request and a 401 of the session token (the session end
 * shows its own message) never do; a 401 of a sign-in style call (`skipAuth`) is an ordinary failure.
 */
export function shouldReport(error: unknown, options: ErrorReportOptions = {}): boolean {
  if (options.silent) return false;
  if (wasCancelled(error)) return false;
  if (!isApiError(error)) return true;
  if (error.status === 401 && !error.config?.skipAuth && carriedBearerToken(error)) return false;
  return !(error.status !== undefined && options.silentStatus?.includes(error.status));
}

/** The text a failure is reported with. */
export const reportedMessage = (error: unknown, options: ErrorReportOptions = {}): string =>
  options.errorMessage?.trim() ? options.errorMessage : errorMessageOf(error);

// Failures the rule has already decided on (reported or silenced), so a dialog does not report them again.
const decided = new WeakSet<object>();
const markDecided = (error: unknown) => {
  if (typeof error === 'object' && error !== null) decided.add(error);
};
const isDecided = (error: unknown) => typeof error === 'object' && error !== null && decided.has(error);

/**
 * The one reporting rule of queries, changes and dialogs: one error toast per distinct text (id `err:<text>`).
 * Returns the toast id, or undefined when the failure stays silent.
 */
export function reportError(error: unknown, options: ErrorReportOptions = {}): string | undefined {
  markDecided(error);
  if (!shouldReport(error, options)) return undefined;
  const duration = typeof options.errorDuration === 'function' ? options.errorDuration(error) : options.errorDuration;
  return notify.error(reportedMessage(error, options), duration === undefined ? {} : { duration });
}

/**
 * For a dialog whose operation failed: a failure a query or change already decided on stays as decided (its
 * toast shown, or silenced by its `meta`); an API error that went around them is reported by the rule; any
 * other error is logged and shown with its own message, so no failure passes silently.
 */
export function reportOperationError(error: unknown, options: ErrorReportOptions = {}): string | undefined {
  if (isDecided(error)) return undefined;
  if (isApiError(error) || wasCancelled(error)) return reportError(error, options);
  markDecided(error);
  console.error(error);
  if (options.silent) return undefined;
  const own = error instanceof Error && error.message.trim() !== '' ? error.message : DEFAULT_ERROR_MESSAGE;
  return notify.error(options.errorMessage?.trim() ? options.errorMessage : own);
}
