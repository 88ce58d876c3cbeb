import { describe, expect, it } from 'vitest';
import { filterMenu } from '@/layouts/menu/filter-menu';
import { makerLinksOf, menuTree } from '@/layouts/menu/menu-tree';
import { toPermissionSet } from '@/lib/permissions/permissions';
import type { HelpVideo } from '../help-videos/help-videos';
import { menuPages, searchPages, searchVideos, studentLine } from './local-search';

const menu = filterMenu(menuTree(makerLinksOf('https://x.test')), {
  permissions: toPermissionSet(['ROLE_FINANCE', 'ROLE_FINANCE_CASH', 'ROLE_FINANCE_BANK', 'ROLE_APPLICATIONS', 'ROLE_SITE_OPERATIONS', 'ROLE_ACCOUNT_SETTINGS']),
  siteMode: 'legacy',
  helpVideos: true,
});
const pages = menuPages(menu);

describe('page search', () => {
  it('lists each address once, the first occurrence winning', () => {
    const registration = pages.filter((page) => page.path === '/applications/registration');
    expect(registration).toEqual([{ title: 'Başvurular', path: '/applications/registration', hint: 'Öğrenci İşlemleri › Kayıt İşlemleri' }]);
    expect(pages.some((page) => page.path === '/account/settings')).toBe(true);
  });

  it.each([
    ['KASA', ['Kasalar']],
    ['finans', ['Kasalar', 'Bankalar']],
    ['İŞLEMLERİ', ['Başvurular', 'Ön Kayıt Takibi', 'Web Sitesi']],
    [' a ', []],
  ])('%j finds %j', (query, titles) => {
    expect(searchPages(pages, query).map((page) => page.title)).toEqual(titles);
  });

  it('returns at most eight pages', () => {
    expect(searchPages(pages, 'ar').length).toBeLessThanOrEqual(8);
  });
});

describe('video search', () => {
  const video = (title: string): HelpVideo => ({ slug: title, title, summary: '', category: '', durationSeconds: 1, order: 1, status: 'ready', routes: [] });
  const videos = ['Ödeme planı oluşturma', 'Ders programı oluşturma', 'Kasa ve banka', 'İlk adımlar', 'ab1', 'ab2', 'ab3', 'ab4', 'ab5', 'ab6'].map(video);

  it.each([
    ['oluşturma ödeme', ['Ödeme planı oluşturma']],
    ['PROGRAM', ['Ders programı oluşturma']],
    ['ilk', ['İlk adımlar']],
    ['x', []],
  ])('%j finds %j', (query, titles) => expect(searchVideos(videos, query).map((v) => v.title)).toEqual(titles));

  it('returns at most five, in catalogue order', () => {
    expect(searchVideos(videos, 'ab').map((v) => v.title)).toEqual(['ab1', 'ab2', 'ab3', 'ab4', 'ab5']);
  });
});

describe('student line', () => {
  it.each([
    [{ id: 1, registration_type: 'pre' }, 'Ön Kayıt'],
    [{ id: 1, registration_type: 'final', class_name: '5-A', parent_phone: '5321234567' }, 'Kesin Kayıt • 5-A • 5321234567'],
    [{ id: 1, class_name: '', parent_phone: null }, 'Kesin Kayıt'],
  ])('%j reads %j', (student, line) => expect(studentLine(student)).toBe(line));
});
