import { createContext, useContext, useMemo, type ReactNode } from 'react';
import { useLocation } from 'react-router-dom';
import { useSessionUser } from '@/auth/hooks';
import { runtimeConfig } from '@/config/env';
import { usePermissions } from '@/auth/hooks';
import { findActiveMatch } from './active-match';
import { filterMenu, siteModeOf } from './filter-menu';
import { makerLinksOf, menuTree } from './menu-tree';
import type { ActiveMatch, AppMenu } from './types';

interface MenuState {
  menu: AppMenu;
  active: ActiveMatch | null;
}

const MenuContext = createContext<MenuState | null>(null);

let unfiltered: AppMenu | null = null;
const fullMenu = () => (unfiltered ??= menuTree(makerLinksOf(runtimeConfig().publicSiteUrl)));

/** The signed-in user's menu, filtered once per change of keys or SiteMode, matched once per path. */
export function MenuProvider({ children }: { children: ReactNode }) {
  const permissions = usePermissions();
  const siteMode = siteModeOf(useSessionUser()?.site);
  const { pathname } = useLocation();
  const menu = useMemo(
    () => filterMenu(fullMenu(), { permissions, siteMode, helpVideos: runtimeConfig().helpVideos.enabled }),
    [permissions, siteMode],
  );
  const active = useMemo(() => findActiveMatch(menu, pathname), [menu, pathname]);
  const state = useMemo(() => ({ menu, active }), [menu, active]);
  return <MenuContext.Provider value={state}>{children}</MenuContext.Provider>;
}

function useMenuState(): MenuState {
  const state = useContext(MenuContext);
  if (!state) throw new Error('useAppMenu: MenuProvider yok; yalnızca AppLayout altında kullanılır.');
  return state;
}

export const useAppMenu = (): AppMenu => useMenuState().menu;

/** The menu entry of the current path, or null; outside the layout (full-screen pages) null as well. */
export const useActiveMatch = (): ActiveMatch | null => useContext(MenuContext)?.active ?? null;
