import type { PermissionRule } from '@/lib/permissions/permissions';

/** Which web-site menu the institution gets: its site engine and whether new pages exist yet. */
export type SiteMode = 'legacy' | 'transition' | 'v2';

/** Icons are named by role; the layouts map roles to drawings. */
export type IconRole =
  | 'dashboard' | 'graduation-cap' | 'user-plus' | 'clipboard-list' | 'users' | 'open-book' | 'clipboard-check'
  | 'scan-line' | 'file-text' | 'notebook' | 'wallet' | 'two-way-arrows' | 'layers' | 'chip' | 'package'
  | 'bar-chart' | 'globe' | 'palette' | 'megaphone' | 'inbox' | 'life-buoy' | 'play' | 'video' | 'scroll'
  | 'user-cog' | 'sticky-note' | 'calendar-range' | 'mail' | 'shopping-bag';

interface NodeBase {
  id: string;
  title: string;
  icon?: IconRole;
  permission?: PermissionRule;
}

export interface MenuItem extends NodeBase {
  kind: 'item';
  path: string;
  /** Further path prefixes that count as this item. */
  match?: readonly string[];
  exact?: boolean;
  badge?: string;
  tourId?: string;
  site?: readonly SiteMode[];
  suffix?: 'release-version';
  /** Shown apart, at the end (the footer). */
  secondary?: boolean;
  indicator?: 'success-pulse' | 'workplace-inquiry';
}

export interface MenuGroup extends NodeBase {
  kind: 'group';
  children: readonly SidebarNode[];
  tourId?: string;
  site?: readonly SiteMode[];
  titleBySite?: Partial<Record<SiteMode, string>>;
  badge?: string;
}

export type SidebarNode = MenuItem | MenuGroup;

export interface MenuSection {
  id: string;
  heading?: string;
  children: readonly SidebarNode[];
}

export type UserEntry =
  | (NodeBase & { kind: 'link'; path: string; indicator?: 'workplace-inquiry' })
  | (NodeBase & { kind: 'branches' })
  | (NodeBase & { kind: 'external'; href: string })
  | (NodeBase & { kind: 'theme' | 'appearance' | 'logout' });

export interface FooterLink {
  id: string;
  title: string;
  href: string;
}

/** The whole menu, before or after filtering for a user. */
export interface AppMenu {
  sections: readonly MenuSection[];
  quickLinks: readonly MenuItem[];
  userEntries: readonly UserEntry[];
  footerLinks: readonly FooterLink[];
}

export type MenuSource = 'sidebar' | 'quick' | 'user';

/** The entry the current path belongs to, with the way down to it. */
export interface ActiveMatch {
  leaf: MenuItem | UserEntry;
  /** Ancestors and the leaf, top first. */
  trail: readonly (SidebarNode | UserEntry)[];
  section: MenuSection | null;
  source: MenuSource;
}
