import type { AppMenu, MenuItem, SidebarNode } from '@/layouts/menu/types';
import type { HelpVideo } from '../help-videos/help-videos';

export const MIN_QUERY_LENGTH = 2;
const MAX_PAGES = 8;
const MAX_VIDEOS = 5;

export const turkishLower = (text: string): string => text.toLocaleLowerCase('tr-TR');

export interface PageHit {
  title: string;
  path: string;
  /** The groups above the entry, " › " between them. */
  hint: string;
}

/** Every address the menu offers, once, with where it sits. */
export function menuPages(menu: AppMenu): PageHit[] {
  const pages: PageHit[] = [];
  const seen = new Set<string>();
  const add = (title: string, path: string, hint: string) => {
    if (seen.has(path)) return;
    seen.add(path);
    pages.push({ title, path, hint });
  };
  const walk = (nodes: readonly SidebarNode[], groups: string[]) => {
    for (const node of nodes) {
      if (node.kind === 'group') walk(node.children, [...groups, node.title]);
      else add(node.title, node.path, groups.join(' › '));
    }
  };
  menu.sections.forEach((section) => walk(section.children, []));
  menu.quickLinks.forEach((link: MenuItem) => add(link.title, link.path, ''));
  for (const entry of menu.userEntries) if (entry.kind === 'link') add(entry.title, entry.path, '');
  return pages;
}

export function searchPages(pages: readonly PageHit[], query: string): PageHit[] {
  const needle = turkishLower(query.trim());
  if (needle.length < MIN_QUERY_LENGTH) return [];
  return pages.filter((page) => turkishLower(`${page.title} ${page.hint}`).includes(needle)).slice(0, MAX_PAGES);
}

export function searchVideos(videos: readonly HelpVideo[], query: string): HelpVideo[] {
  const trimmed = query.trim();
  if (trimmed.length < MIN_QUERY_LENGTH) return [];
  const words = turkishLower(trimmed).split(/\s+/);
  return videos.filter((video) => words.every((word) => turkishLower(video.title).includes(word))).slice(0, MAX_VIDEOS);
}

export interface StudentHit {
  id: string | number;
  name_lastname?: string;
  registration_type?: string;
  class_name?: string | null;
  parent_phone?: string | null;
}

/** "Ön Kayıt" or "Kesin Kayıt", then the class and the parent's phone when known. */
export function studentLine(student: StudentHit): string {
  let line = student.registration_type === 'pre' ? 'Ön Kayıt' : 'Kesin Kayıt';
  if (student.class_name) line += ` • ${student.class_name}`;
  if (student.parent_phone) line += ` • ${student.parent_phone}`;
  return line;
}
