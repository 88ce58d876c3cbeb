import { useEffect, useRef, useState } from 'react';
import { useLocation } from 'react-router-dom';
import styles from './routing.module.css';

const WAIT_FOR_TARGET_MS = 10_000;

/** The layout's content element (marked `data-scroll-container`) when it is what scrolls, else the window. */
function scroller(): { top(): number; to(top: number, smooth?: boolean): void; origin(): number } {
  const element = document.querySelector<HTMLElement>('[data-scroll-container]');
  const scrolls = element && /(auto|scroll)/.test(getComputedStyle(element).overflowY) && element.scrollHeight > element.clientHeight;
  if (element && scrolls) {
    return {
      top: () => element.scrollTop,
      to: (top, smooth) => element.scrollTo({ top, behavior: smooth ? 'smooth' : 'auto' }),
      origin: () => element.getBoundingClientRect().top - element.scrollTop,
    };
  }
  return {
    top: () => window.scrollY,
    to: (top, smooth) => window.scrollTo({ top, behavior: smooth ? 'smooth' : 'auto' }),
    origin: () => -window.scrollY,
  };
}

function stickyOffset(): number {
  const value = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--app-sticky-top'));
  return Number.isFinite(value) ? value : 0;
}

function scrollToElement(element: Element): void {
  const target = scroller();
  target.to(element.getBoundingClientRect().top - target.origin() - stickyOffset());
}

function decodeFragment(hash: string): string {
  const raw = hash.replace(/^#/, '');
  try {
    return decodeURIComponent(raw);
  } catch {
    return raw;
  }
}

/** A new path starts at the top; a fragment scrolls to its element, waiting a while for it to appear. */
export function ScrollManager() {
  const { pathname, hash } = useLocation();
  const previousPath = useRef<string | null>(null);
  useEffect(() => {
    const first = previousPath.current === null;
    const pathChanged = previousPath.current !== pathname;
    previousPath.current = pathname;
    const id = decodeFragment(hash);
    if (id === '') {
      if (!first && pathChanged) scroller().to(0);
      return;
    }
    const present = document.getElementById(id);
    if (present) {
      scrollToElement(present);
      return;
    }
    scroller().to(0);
    const observer = new MutationObserver(() => {
      const element = document.getElementById(id);
      if (!element) return;
      stop();
      scrollToElement(element);
    });
    const timer = setTimeout(() => stop(), WAIT_FOR_TARGET_MS);
    const stop = () => {
      observer.disconnect();
      clearTimeout(timer);
    };
    observer.observe(document.body, { childList: true, subtree: true });
    return stop;
  }, [pathname, hash]);
  return null;
}

/** "Yukarı çık" once the page has scrolled past 200 px. */
export function ScrollTopButton() {
  const [shown, setShown] = useState(false);
  useEffect(() => {
    const update = () => setShown(scroller().top() > 200);
    document.addEventListener('scroll', update, { capture: true, passive: true });
    return () => document.removeEventListener('scroll', update, { capture: true });
  }, []);
  if (!shown) return null;
  return (
    <button type="button" className={styles.scrollTop} aria-label="Yukarı çık" title="Yukarı çık" onClick={() => scroller().to(0, true)}>
      ↑
    </button>
  );
}
