// Honouring a focus request: the element it names scrolls into view and takes the focus, once per request.
import { useCallback, useEffect, useRef } from 'react';
import type { FocusRequest } from './use-builder';

/**
 * `matches` says whether the request names this element. Returns a ref for it and whether the latest request
 * named it (for a highlight until the next request).
 */
export function useFocusTarget<T extends HTMLElement>(focus: FocusRequest | null, matches: (request: FocusRequest) => boolean) {
  const element = useRef<T | null>(null);
  const named = focus !== null && matches(focus);
  const served = useRef<number | null>(null);
  const ref = useCallback((el: T | null) => {
    element.current = el;
  }, []);
  useEffect(() => {
    if (!named || !focus || served.current === focus.n || !element.current) return;
    served.current = focus.n;
    element.current.scrollIntoView?.({ block: 'center' });
    element.current.focus({ preventScroll: true });
  });
  return { ref, named };
}
