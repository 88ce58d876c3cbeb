// The site settings document: five sections, each checked on its own. Opening never fails: an invalid section
// opens as null, empty or its defaults.
import { z } from 'zod';
import { isRecord } from '@/lib/api';
import { FOOTER_BLOCK, HEADER_BLOCK, type BlockKind } from './blocks';
import { propIssues, type Props, type SiteBlock, type SiteDocumentIssue, type ValidationMode, type ValidationResult } from './document';
import { choice, flag, kind, list, object, orNull, text } from './schema';
import type { Checked } from './text';
import { DEFAULT_THEME, validateSiteTheme } from './theme';
import { image, link, pagePath } from './values';

const NAV_ID = /^[a-z0-9]{6,24}$/;
const navId = kind((input): Checked<string> =>
  typeof input === 'string' && NAV_ID.test(input) ? { value: input } : { error: 'Geçersiz menü öğesi kimliği' },
);

const LINK_KINDS: Record<string, z.ZodType> = {
  page: object({ type: z.literal('page'), slug: pagePath }),
  url: object({ type: z.literal('url'), href: link, newTab: flag(false) }),
  none: object({ type: z.literal('none') }),
};

/** One of the three link kinds, picked by its type so only that kind's problems are reported. */
export const navigationLink = z.unknown().transform((input, ctx) => {
  const type = isRecord(input) ? input.type : undefined;
  const schema = typeof type === 'string' && Object.hasOwn(LINK_KINDS, type) ? LINK_KINDS[type] : undefined;
  if (!schema) {
    ctx.addIssue({ code: 'custom', message: 'Geçersiz bağlantı türü', input });
    return z.NEVER;
  }
  const parsed = schema.safeParse(input);
  if (parsed.success) return parsed.data as Props;
  for (const issue of parsed.error.issues) ctx.addIssue({ code: 'custom', message: issue.message, path: issue.path, input });
  return z.NEVER;
});

const navigationChild = object({ id: navId, label: text(40, 1), link: navigationLink });
export const navigationSchema = object({
  items: list(object({ id: navId, label: text(40, 1), link: navigationLink, children: list(navigationChild, 0, 10) }), 0, 8),
});

export const seoSchema = object({
  siteTitle: text(70),
  titleTemplate: choice(['page-site', 'site-page', 'page'], 'page-site'),
  description: text(160),
  ogImage: orNull(image),
  noindex: flag(false),
});

export const pageSeoSchema = object({ title: text(70), description: text(160), ogImage: orNull(image), noindex: flag(false) });

export type SettingsSection = 'theme' | 'header' | 'footer' | 'navigation' | 'seo';
export const SETTINGS_SECTIONS: readonly SettingsSection[] = ['theme', 'header', 'footer', 'navigation', 'seo'];

function validateSiteBlock(kind: BlockKind, value: unknown): ValidationResult<SiteBlock | null> {
  if (value === null) return { ok: true, document: null, issues: [] };
  if (!isRecord(value) || value.type !== kind.type) {
    const issue: SiteDocumentIssue = { path: 'type', code: 'UNKNOWN_BLOCK_TYPE', message: `Bilinmeyen ya da burada kullanılamayan blok türü: ${isRecord(value) && typeof value.type === 'string' ? value.type : 'bilinmiyor'}` };
    return { ok: false, document: null, issues: [issue] };
  }
  const { data, issues } = propIssues(kind.schema, value.props, 'props');
  return issues.length > 0 ? { ok: false, document: null, issues } : { ok: true, document: { type: kind.type, props: data }, issues };
}

function validateWith(schema: z.ZodType, value: unknown): ValidationResult<Props> {
  const { data, issues } = propIssues(schema, value, '');
  return issues.length > 0 ? { ok: false, document: null, issues } : { ok: true, document: data, issues };
}

const CHECKS: Record<SettingsSection, (value: unknown) => ValidationResult<unknown>> = {
  theme: validateSiteTheme,
  header: (value) => validateSiteBlock(HEADER_BLOCK, value),
  footer: (value) => validateSiteBlock(FOOTER_BLOCK, value),
  navigation: (value) => validateWith(navigationSchema, value),
  seo: (value) => validateWith(seoSchema, value),
};

const OPENED_AS: Record<SettingsSection, () => unknown> = {
  theme: () => structuredClone(DEFAULT_THEME),
  header: () => null,
  footer: () => null,
  navigation: () => ({ items: [] }),
  seo: () => seoSchema.parse({}),
};

/** Strict fails with every issue; lenient answers the section as it opens (null, empty or defaults) with them. */
export function validateSettingsSection(
  section: SettingsSection,
  value: unknown,
  mode: ValidationMode,
): ValidationResult<unknown> {
  const result = CHECKS[section](value);
  if (result.ok || mode === 'strict') return result;
  return { ok: true, document: OPENED_AS[section](), issues: result.issues };
}

/** A stored settings draft as the settings editor opens it. */
export function openSiteSettings(draft: unknown): Record<SettingsSection, unknown> {
  const source = isRecord(draft) ? draft : {};
  return Object.fromEntries(
    SETTINGS_SECTIONS.map((section) => [section, validateSettingsSection(section, source[section], 'lenient').document]),
  ) as Record<SettingsSection, unknown>;
}
