import { can, type PermissionSet } from '@/lib/permissions/permissions';
import { HELP_VIDEOS_PATH } from './menu-tree';
import type { AppMenu, MenuSection, SidebarNode, SiteMode } from './types';

/** `engine` "v2" gives v2; otherwise existing new pages mean transition; otherwise (or no record) legacy. */
export function siteModeOf(site: unknown): SiteMode {
  if (typeof site !== 'object' || site === null) return 'legacy';
  const { engine, has_v2_pages: hasV2Pages } = site as { engine?: unknown; has_v2_pages?: unknown };
  if (engine === 'v2') return 'v2';
  return hasV2Pages === true ? 'transition' : 'legacy';
}

export interface MenuFilter {
  permissions: PermissionSet;
  siteMode: SiteMode;
  helpVideos: boolean;
}

function filterNodes(nodes: readonly SidebarNode[], filter: MenuFilter): SidebarNode[] {
  const kept: SidebarNode[] = [];
  for (const node of nodes) {
    if (node.site && !node.site.includes(filter.siteMode)) continue;
    if (!can(filter.permissions, node.permission)) continue;
    if (node.kind === 'item') {
      if (!filter.helpVideos && node.path === HELP_VIDEOS_PATH) continue;
      kept.push(node);
      continue;
    }
    const children = filterNodes(node.children, filter);
    if (children.length === 0) continue;
    kept.push({ ...node, title: node.titleBySite?.[filter.siteMode] ?? node.title, children });
  }
  return kept;
}

/** What this user sees: a group stays only while one of its items does. */
export function filterMenu(menu: AppMenu, filter: MenuFilter): AppMenu {
  const sections: MenuSection[] = [];
  for (const section of menu.sections) {
    const children = filterNodes(section.children, filter);
    if (children.length > 0) sections.push({ ...section, children });
  }
  return {
    sections,
    quickLinks: menu.quickLinks.filter((link) => can(filter.permissions, link.permission)),
    userEntries: menu.userEntries.filter(
      (entry) => (entry.kind !== 'link' && entry.kind !== 'branches') || can(filter.permissions, entry.permission),
    ),
    footerLinks: menu.footerLinks,
  };
}
