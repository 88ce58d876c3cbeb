import { describe, expect, it } from 'vitest';
import { BLOCK_REGISTRY, CONTENT_BLOCKS } from './blocks';
import { buildSiteRuntime } from './runtime';
import { openSiteSettings, pageSeoSchema } from './settings';
import { DEFAULT_THEME } from './theme';

describe('site settings', () => {
  it('opens every invalid section as null, empty or its defaults', () => {
    const opened = openSiteSettings({
      theme: { colors: 'x' },
      header: { type: 'SiteHeader', props: { id: 'x' } },
      footer: { type: 'SiteFooter', props: { id: 'SiteFooter-abcdefghijkl' } },
      navigation: { items: [{ id: 'x' }] },
      seo: { noindex: 'evet' },
    });
    expect(opened).toMatchObject({
      theme: DEFAULT_THEME,
      header: null,
      footer: { type: 'SiteFooter', props: { layout: 'columns', tone: 'dark', social: [], floatingContact: null } },
      navigation: { items: [] },
      seo: { siteTitle: '', titleTemplate: 'page-site', description: '', ogImage: null, noindex: false },
    });
    expect(openSiteSettings(undefined)).toMatchObject({ header: null, footer: null, navigation: { items: [] } });
  });

  it('checks a page’s own seo', () => {
    expect(pageSeoSchema.parse({ title: ' Hakkımızda ' })).toEqual({ title: 'Hakkımızda', description: '', ogImage: null, noindex: false });
    expect(pageSeoSchema.safeParse({ description: 'x'.repeat(161) }).error?.issues[0]?.message).toBe('En fazla 160 karakter');
  });
});

describe('block registry', () => {
  it('lists the section, the fifteen kinds in order, the header and the footer, each with its defaults', () => {
    expect(BLOCK_REGISTRY.map((kind) => kind.type)).toEqual([
      'Section', 'Hero', 'FeatureGrid', 'MediaText', 'Stats', 'Faq', 'Gallery', 'RichText', 'CtaBand', 'VideoEmbed',
      'Announcements', 'Team', 'ContactMap', 'PreRegistrationForm', 'ContactForm', 'Slider', 'SiteHeader', 'SiteFooter',
    ]);
    expect(CONTENT_BLOCKS.Hero).toMatchObject({ label: 'Karşılama', defaults: { variant: 'centered', overlay: 40, primaryCta: null, highlights: [] } });
    expect(CONTENT_BLOCKS.ContactMap.defaults.map).toEqual({ enabled: true, query: '', zoom: 15 });
    expect(CONTENT_BLOCKS.ContactForm.defaults).toMatchObject({ submitLabel: 'Gönder', consentText: '', consentRequired: true });
    expect(CONTENT_BLOCKS.Hero.defaults).not.toHaveProperty('title');
  });
});

describe('editor runtime', () => {
  it('uses the logo only when it is an https address, with the sample data', () => {
    const navigation = { items: [] };
    const runtime = buildSiteRuntime('Bilge Koleji', 'https://cdn.example/logo.png', navigation);
    expect(runtime).toMatchObject({ mode: 'editor', company: { name: 'Bilge Koleji', logo: 'https://cdn.example/logo.png' }, navigation });
    expect(runtime.announcements.items).toHaveLength(3);
    expect(runtime.announcements.types.map((t) => t.name)).toEqual(['Genel', 'Etkinlik']);
    expect(runtime.team.items).toHaveLength(3);
    expect(runtime.formOptions.branches.map((b) => b.name)).toEqual(['Merkez Şube', 'Örnek Şube']);
    expect(buildSiteRuntime('x', 'http://cdn.example/logo.png', navigation).company.logo).toBeNull();
    expect(buildSiteRuntime('x', null, navigation).company.logo).toBeNull();
  });
});
