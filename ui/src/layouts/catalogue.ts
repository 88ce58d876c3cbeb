import type { ComponentType, ReactNode } from 'react';

export const LAYOUT_IDS = ['demo4', 'demo10', 'demo1', 'demo3', 'demo6'] as const;
export type LayoutId = (typeof LAYOUT_IDS)[number];
export type ContentWidth = 'fixed' | 'fluid';

export interface LayoutModule {
  default: ComponentType<{ children?: ReactNode }>;
}

interface LayoutEntry {
  /** The layout's own content width, used when the appearance record says `auto`. */
  width: ContentWidth;
  load: () => Promise<LayoutModule>;
}

export const LAYOUTS: Record<LayoutId, LayoutEntry> = {
  demo4: { width: 'fixed', load: () => import('./demo4/layout') },
  demo10: { width: 'fixed', load: () => import('./demo10/layout') },
  demo1: { width: 'fixed', load: () => import('./demo1/layout') },
  demo3: { width: 'fluid', load: () => import('./demo3/layout') },
  demo6: { width: 'fixed', load: () => import('./demo6/layout') },
};

export const DEFAULT_LAYOUT: LayoutId = 'demo4';

export const isLayoutId = (value: unknown): value is LayoutId =>
  typeof value === 'string' && (LAYOUT_IDS as readonly string[]).includes(value);
