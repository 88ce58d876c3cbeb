import { describe, expect, it } from 'vitest';
import { copySlugSuggestions, isReservedPagePath, isValidPagePath, normalizePagePath, slugFromTitle } from './addresses';

describe('page addresses', () => {
  it.each([
    ['Türkçe harfler, büyük harf, yıl ve ünlem', 'Öğrenci Şenliği 2025 Çok Güzel!', '/ogrenci-senligi-2025-cok-guzel'],
    ['circumflexes and other marks', 'Kâğıt Îmza Ûmit Café Ñandú', '/kagit-imza-umit-cafe-nandu'],
    ['dotted and dotless i', 'IŞIK İzmir', '/isik-izmir'],
    ['nothing usable', '!!!', '/'],
    ['cut to 80 without a trailing dash', `${'a'.repeat(79)} b`, `/${'a'.repeat(79)}`],
  ])('slug from a title: %s', (_name, title, slug) => {
    expect(slugFromTitle(title)).toBe(slug);
  });

  it.each([
    ['', '/'],
    [' / ', '/'],
    ['/Kurumsal/Hakkımızda_Öğretmenler', '/kurumsal/hakkimizda_ogretmenler'],
    ['a--b', '/a-b'],
    ['//a//b__c_', '/a/b_c'],
    ['Yeni Dönem', '/yeni-donem'],
  ])('typed %j normalises to %s', (typed, normalised) => {
    expect(normalizePagePath(typed)).toBe(normalised);
    expect(isValidPagePath(normalised)).toBe(true);
  });

  it.each([
    ['/api', true],
    ['/api/v1', true],
    ['/Api', true],
    ['/API/x', true],
    ['/apiary', false],
    ['/s/x', true],
    ['/sinav', false],
    ['/duyuru', true],
    ['/duyurular', false],
    ['/duyurular_2025', true],
    ['/sitemap.xml', true],
    ['/hakkimizda', false],
  ])('reserved %s: %s', (path, reserved) => {
    expect(isReservedPagePath(path)).toBe(reserved);
  });

  it('suggests copy addresses, the home page as /ana-sayfa, valid ones only', () => {
    expect(copySlugSuggestions('/')).toEqual([
      '/ana-sayfa-kopya', '/ana-sayfa-kopya-2', '/ana-sayfa-kopya-3', '/ana-sayfa-kopya-4', '/ana-sayfa-kopya-5',
    ]);
    expect(copySlugSuggestions('/hakkimizda')[0]).toBe('/hakkimizda-kopya');
    expect(copySlugSuggestions(`/${'a'.repeat(192)}`)).toEqual([`/${'a'.repeat(192)}-kopya`]);
  });
});
