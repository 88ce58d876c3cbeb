import { describe, expect, it } from 'vitest';
import { toPermissionSet } from '@/lib/permissions/permissions';
import { findActiveMatch, normalizePath } from './active-match';
import { filterMenu, siteModeOf, type MenuFilter } from './filter-menu';
import { makerLinksOf, menuTree } from './menu-tree';
import type { AppMenu, SidebarNode, SiteMode } from './types';

const tree = menuTree(makerLinksOf('https://www.example.test'));

const visible = (keys: unknown, siteMode: SiteMode = 'legacy', helpVideos = true) =>
  filterMenu(tree, { permissions: toPermissionSet(keys), siteMode, helpVideos } satisfies MenuFilter);

function titles(nodes: readonly SidebarNode[]): string[] {
  return nodes.flatMap((node) => (node.kind === 'item' ? [node.title] : [node.title, ...titles(node.children)]));
}
const sidebarTitles = (menu: AppMenu) => menu.sections.flatMap((section) => titles(section.children));

const everyKey = (() => {
  const keys = new Set<string>();
  const collect = (rule: unknown) => {
    if (typeof rule === 'string') keys.add(rule);
    else if (rule && typeof rule === 'object') for (const key of Object.values(rule).flat()) keys.add(key as string);
  };
  const walk = (nodes: readonly SidebarNode[]) => {
    for (const node of nodes) {
      collect(node.permission);
      if (node.kind === 'group') walk(node.children);
    }
  };
  tree.sections.forEach((section) => walk(section.children));
  tree.quickLinks.forEach((link) => collect(link.permission));
  tree.userEntries.forEach((entry) => collect(entry.permission));
  return [...keys];
})();

describe('menu filtering', () => {
  it.each([[undefined], [[]], ['ROLE_DASHBOARD']])('a user without keys (%j) keeps only the open entries', (keys) => {
    const menu = visible(keys);
    expect(sidebarTitles(menu)).toEqual(['Yardım Videoları', 'Sürüm Notları']);
    expect(menu.sections.map((section) => section.id)).toEqual(['support', 'footer']);
    expect(menu.quickLinks.map((link) => link.title)).toEqual(['Notlarım', 'E-Posta']);
    expect(menu.userEntries.map((entry) => entry.title)).toEqual(['WhatsApp Destek', 'Tema', 'Görünüm', 'Çıkış']);
    expect(menu.footerLinks.map((link) => link.title)).toEqual(['Hakkımızda', 'İletişim', 'Destek', 'Tarvona']);
  });

  it('drops a group whose own key is held but none of its children pass', () => {
    expect(sidebarTitles(visible(['ROLE_FINANCE']))).not.toContain('Finans');
    expect(sidebarTitles(visible(['ROLE_EMPLOYEES']))).toContain('Personel Yönetimi');
    const finance = visible(['ROLE_FINANCE', 'ROLE_FINANCE_BANK']);
    expect(sidebarTitles(finance)).toEqual(['Finans', 'Bankalar', 'Yardım Videoları', 'Sürüm Notları']);
  });

  it('needs the parent key too: a child key alone shows nothing', () => {
    expect(sidebarTitles(visible(['ROLE_FINANCE_BANK']))).toEqual(['Yardım Videoları', 'Sürüm Notları']);
  });

  it('keeps groups with items that carry no key of their own once the group passes', () => {
    const menu = visible(['ROLE_FINANCE', 'ROLE_FINANCE_INCOME_EXPENSES']);
    expect(sidebarTitles(menu).slice(0, 3)).toEqual(['Finans', 'Gelir/Gider İşlemleri', 'Gelir/Gider Bilgileri']);
  });

  it.each([
    ['legacy', ['Tasarım', 'Sayfalar', 'Menüler', 'Slayt', 'Pop-up', 'Yeni Site Tasarımı'], true, true],
    ['transition', ['Yayındaki site (eski)', 'Sayfalar', 'Menüler', 'Slayt', 'Pop-up', 'Yeni site (hazırlık)', 'Sayfalar ve Tasarım', 'Tema ve Site Ayarları', 'Şablonlar'], true, true],
    ['v2', ['Tasarım', 'Sayfalar ve Tasarım', 'Tema ve Site Ayarları', 'Şablonlar'], false, false],
  ] as const)('SiteMode %s offers its design groups', (mode, design, aboutUs, jobs) => {
    const all = sidebarTitles(visible(everyKey, mode));
    const from = all.indexOf('Web Sitesi') + 1;
    expect(all.slice(from, from + design.length)).toEqual(design);
    expect(all[from + design.length]).toBe('İçerik');
    expect(all.includes('Hakkımızda')).toBe(aboutUs);
    expect(all.includes('İş Başvuruları')).toBe(jobs);
  });

  it('removes the help-video item when the library is off', () => {
    expect(sidebarTitles(visible([], 'legacy', false))).toEqual(['Sürüm Notları']);
  });

  it('gives the administrator every entry', () => {
    const menu = visible(everyKey);
    expect(menu.sections.map((section) => section.id)).toEqual(['main', 'support', 'live', 'footer']);
    expect(menu.quickLinks).toHaveLength(6);
    expect(menu.userEntries).toHaveLength(7);
  });
});

describe('siteModeOf', () => {
  it.each([
    [undefined, 'legacy'],
    [null, 'legacy'],
    [{ engine: 'legacy', has_v2_pages: false }, 'legacy'],
    [{ engine: 'legacy', has_v2_pages: true }, 'transition'],
    [{ engine: 'v2', has_v2_pages: false }, 'v2'],
    [{ engine: 'v2', has_v2_pages: true }, 'v2'],
  ])('%j is %s', (site, mode) => expect(siteModeOf(site)).toBe(mode));
});

describe('active entry', () => {
  const admin = visible(everyKey);
  const idOf = (menu: AppMenu, path: string) => findActiveMatch(menu, path)?.leaf.id ?? null;

  it.each([
    ['/finance/operations/create?x=1', 'finance-payments'],
    ['/finance/operations/lists/', 'finance-payments'],
    ['/finance/operations-old', null],
    ['/applications/registration', 'applications-registration-list'],
    ['/applications/registration/detail/12', 'applications-registration-list'],
    ['/general-exam/optical/exams/report', 'optical-exams-report'],
    ['/general-exam/optical/exams/9', 'optical-exams'],
    ['/dashboard', 'dashboard'],
    ['/users/7', 'quick-users'],
    ['/account/settings#x', 'account-settings'],
    ['/branches/list', 'branches'],
    ['/', null],
    ['', null],
  ])('%s activates %s', (path, id) => expect(idOf(admin, path)).toBe(id));

  it('carries the trail and section of a nested item', () => {
    const match = findActiveMatch(admin, '/finance/income/types')!;
    expect(match.trail.map((node) => node.title)).toEqual(['Finans', 'Gelir/Gider İşlemleri', 'Gelir/Gider Tipleri']);
    expect(match.section?.id).toBe('main');
    expect(match.source).toBe('sidebar');
  });

  it('breaks a tie by menu order: the same path in the site inbox loses to the first', () => {
    const match = findActiveMatch(visible(['ROLE_SITE_OPERATIONS', 'ROLE_APPLICATIONS']), '/applications/registration')!;
    expect(match.leaf.id).toBe('applications-registration-list');
    expect(match.trail.map((node) => node.title)).toEqual(['Öğrenci İşlemleri', 'Kayıt İşlemleri', 'Başvurular']);
  });

  it('prefers the sidebar over a quick link of the same path', () => {
    expect(findActiveMatch(admin, '/dashboard')!.source).toBe('sidebar');
  });

  it.each([
    ['/a/b/?q#f', '/a/b'],
    ['///', '/'],
    ['?x', '/'],
  ])('normalizes %s to %s', (raw, path) => expect(normalizePath(raw)).toBe(path));
});
