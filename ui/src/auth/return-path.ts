import type { AppLocation } from '@/lib/navigation';

/** Where a finished sign-in may send the user back to: an in-app path outside the sign-in pages and /logout. */
export function isSafeReturnPath(path: unknown): path is string {
  return (
    typeof path === 'string' &&
    path.startsWith('/') &&
    !path.startsWith('//') &&
    path !== '/auth' &&
    !path.startsWith('/auth/') &&
    path !== '/logout'
  );
}

export const returnLocationOf = (location: AppLocation): AppLocation | undefined =>
  isSafeReturnPath(location.pathname)
    ? { pathname: location.pathname, search: location.search, hash: location.hash }
    : undefined;

const textOr = (value: unknown) => (typeof value === 'string' ? value : '');

/** The address a signed-in visitor of a sign-in page goes to: `from` of the navigation state when safe, else "/". */
export function returnTarget(state: unknown): string {
  const from = typeof state === 'object' && state !== null ? (state as { from?: unknown }).from : undefined;
  if (typeof from !== 'object' || from === null) return '/';
  const { pathname, search, hash } = from as Record<string, unknown>;
  return isSafeReturnPath(pathname) ? `${pathname}${textOr(search)}${textOr(hash)}` : '/';
}

/** `from` as carried between the sign-in pages, when it is an object. */
export const fromOf = (state: unknown): unknown =>
  typeof state === 'object' && state !== null ? (state as { from?: unknown }).from : undefined;
