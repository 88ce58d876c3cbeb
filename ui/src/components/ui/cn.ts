import { clsx, type ClassValue } from 'clsx';

/** Joins class names; a caller's classes come last so they can add to (not fight) the component's own. */
export const cn = (...values: ClassValue[]): string => clsx(values);

/** The focus ring every interactive primitive shares. */
export const focusRing =
  'outline-none focus-visible:ring-2 focus-visible:ring-ring focus-visible:ring-offset-2 focus-visible:ring-offset-background';
