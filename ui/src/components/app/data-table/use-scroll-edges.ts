import { useLayoutEffect, useState, type RefObject } from 'react';

/** Whether more of a sideways-scrolling area lies beyond its left and right edges. */
export function useScrollEdges(ref: RefObject<HTMLElement | null>, watch: unknown) {
  const [edges, setEdges] = useState({ left: false, right: false });
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;
    const update = () => {
      const left = element.scrollLeft > 0;
      const right = element.scrollLeft + element.clientWidth < element.scrollWidth - 1;
      setEdges((old) => (old.left === left && old.right === right ? old : { left, right }));
    };
    update();
    element.addEventListener('scroll', update, { passive: true });
    const observer = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(update);
    observer?.observe(element);
    return () => {
      element.removeEventListener('scroll', update);
      observer?.disconnect();
    };
  }, [ref, watch]);
  return edges;
}
