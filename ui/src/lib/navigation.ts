/**
 * Navigation for code outside the component tree (session end, link interception). Until the router mounts,
 * the last request is remembered and carried out on mount.
 */
export interface NavigateOptions {
  replace?: boolean;
  state?: unknown;
}

export interface AppLocation {
  pathname: string;
  search: string;
  hash: string;
}

interface Navigator {
  navigate(path: string, options?: NavigateOptions): void;
  location(): AppLocation;
}

let mounted: Navigator | null = null;
let pending: { path: string; options?: NavigateOptions } | null = null;

export function navigateTo(path: string, options?: NavigateOptions): void {
  if (mounted) mounted.navigate(path, options);
  else pending = { path, options };
}

export function currentLocation(): AppLocation | null {
  return mounted?.location() ?? null;
}

/** Called by the router once it is mounted; returns the function that detaches it again. */
export function attachNavigator(navigator: Navigator): () => void {
  mounted = navigator;
  const request = pending;
  pending = null;
  if (request) navigator.navigate(request.path, request.options);
  return () => {
    if (mounted === navigator) mounted = null;
  };
}
