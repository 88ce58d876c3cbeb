import type { ComponentType, ReactNode } from 'react';

export const LAYOUT_IDS = ['demo4', 'demo10', 'demo1', 'demo3', 'demo6'] as const;
export type LayoutId = (typeof LAYOUT_IDS)[number];
export type ContentWidth = 'fixed' | 'fluid';

export interface LayoutModule {
  default: ComponentType<{ children?: ReactNode }>;
}

interface LayoutEntry {
  name: string;
  /** Shown to the user in the appearance panel. */
  description: string;
  /** Whether the page scrolls as a whole or inside the layout's content card (from 64rem on). */
  scroll: 'window' | 'element';
  /** The layout's own content width, used when the appearance record says `auto`. */
  width: ContentWidth;
  load: () => Promise<LayoutModule>;
}

export const LAYOUTS: Record<LayoutId, LayoutEntry> = {
  demo4: {
    name: 'Çift Sütun',
    description: 'İkon sütunu modülü seçer, ikinci sütun sayfalarını listeler; üst çubuk yoktur.',
    scroll: 'element',
    width: 'fixed',
    load: () => import('./demo4/layout'),
  },
  demo10: {
    name: 'Koyu Kenar',
    description: 'Her zaman koyu kenar menüsü ve köşeleri yuvarlatılmış açık içerik paneli.',
    scroll: 'element',
    width: 'fixed',
    load: () => import('./demo10/layout'),
  },
  demo1: {
    name: 'Klasik',
    description: 'Geniş, daraltılabilir sol menü ve ince üst çubuk; en tanıdık yönetim paneli düzeni.',
    scroll: 'window',
    width: 'fixed',
    load: () => import('./demo1/layout'),
  },
  demo3: {
    name: 'Kompakt Çerçeve',
    description: 'Solda ince ikon şeridi, üstte sekme menüsü; içerik gri zeminde beyaz kartta.',
    scroll: 'element',
    width: 'fluid',
    load: () => import('./demo3/layout'),
  },
  demo6: {
    name: 'Çalışma Alanı',
    description: 'Arama kutulu yumuşak gri kenar menüsü, profil altta; içerik beyaz kartta.',
    scroll: 'element',
    width: 'fixed',
    load: () => import('./demo6/layout'),
  },
};

export const DEFAULT_LAYOUT: LayoutId = 'demo4';

export const isLayoutId = (value: unknown): value is LayoutId =>
  typeof value === 'string' && (LAYOUT_IDS as readonly string[]).includes(value);
