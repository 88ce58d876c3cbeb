// The site theme: its schema, the default, the font pairs and palettes, CSS variables and the contrast check.
import { z } from 'zod';
import { choice, flag, kind, object, defaulted } from './schema';
import { colour } from './values';
import { propIssues, type ValidationResult } from './document';

export const COLOR_ROLES = [
  'primary', 'onPrimary', 'secondary', 'onSecondary', 'accent', 'background', 'surface', 'surfaceAlt', 'text',
  'textMuted', 'border',
] as const;
export type ColorRole = (typeof COLOR_ROLES)[number];

interface FontPair {
  key: string;
  label: string;
  heading: string;
  body: string;
  weight: number;
  tracking: string;
  leading: number;
  scale: number;
}

const SANS = 'system-ui, -apple-system, "Segoe UI", Roboto, sans-serif';
const sans = (family: string) => `"${family}", ${SANS}`;

export const FONT_PAIRS: readonly FontPair[] = [
  { key: 'inter-inter', label: 'Inter / Inter (yalın, kurumsal)', heading: sans('Inter'), body: sans('Inter'), weight: 800, tracking: '-0.035em', leading: 1.04, scale: 1.06 },
  { key: 'poppins-inter', label: 'Poppins / Inter (modern, dershane)', heading: sans('Poppins'), body: sans('Inter'), weight: 600, tracking: '-0.025em', leading: 1.1, scale: 1 },
  { key: 'playfair-source-sans', label: 'Playfair Display / Source Sans 3 (klasik, kolej)', heading: '"Playfair Display", Georgia, serif', body: sans('Source Sans 3'), weight: 500, tracking: '-0.012em', leading: 1.1, scale: 1.04 },
  { key: 'montserrat-open-sans', label: 'Montserrat / Open Sans (güçlü başlık, kurs)', heading: sans('Montserrat'), body: sans('Open Sans'), weight: 700, tracking: '-0.03em', leading: 1.08, scale: 0.98 },
  { key: 'baloo-nunito', label: 'Baloo 2 / Nunito (yuvarlak, anaokulu)', heading: sans('Baloo 2'), body: sans('Nunito'), weight: 700, tracking: '-0.01em', leading: 1.1, scale: 1.04 },
  { key: 'nunito-nunito', label: 'Nunito / Nunito (yumuşak, sıcak)', heading: sans('Nunito'), body: sans('Nunito'), weight: 800, tracking: '-0.022em', leading: 1.1, scale: 1 },
  { key: 'lora-inter', label: 'Lora / Inter (akademik)', heading: '"Lora", Georgia, serif', body: sans('Inter'), weight: 500, tracking: '-0.015em', leading: 1.12, scale: 1 },
];
const FONT_KEYS = FONT_PAIRS.map((pair) => pair.key) as [string, ...string[]];

const RADII = { none: ['0px', '0px', '0px'], sm: ['2px', '4px', '6px'], md: ['4px', '8px', '12px'], lg: ['8px', '14px', '20px'], xl: ['12px', '20px', '28px'] } as const;
const DENSITIES = {
  compact: ['3rem', '4.5rem', '1rem', '1.25rem'],
  comfortable: ['4.5rem', '6.5rem', '1.5rem', '1.75rem'],
  spacious: ['6rem', '9rem', '2rem', '2.25rem'],
} as const;

const schemaVersion = kind((input) => (input === undefined || input === 1 ? { value: 1 as const } : { error: 'Desteklenmeyen şema sürümü' }));

export const themeSchema = object({
  schemaVersion,
  colors: object(Object.fromEntries(COLOR_ROLES.map((role) => [role, colour])) as Record<ColorRole, typeof colour>),
  fontPair: choice(FONT_KEYS),
  radius: choice(['none', 'sm', 'md', 'lg', 'xl']),
  density: choice(['compact', 'comfortable', 'spacious']),
  button: defaulted(
    object({ shape: choice(['square', 'rounded', 'pill']), style: choice(['solid', 'soft', 'outline']), uppercase: flag(false) }),
  ),
});
export type SiteTheme = z.output<typeof themeSchema>;

const DEFAULT_COLORS = ['#1d4ed8', '#ffffff', '#0f172a', '#ffffff', '#f59e0b', '#ffffff', '#ffffff', '#f1f5f9', '#0f172a', '#475569', '#e2e8f0'];

export const DEFAULT_THEME: SiteTheme = {
  schemaVersion: 1,
  colors: Object.fromEntries(COLOR_ROLES.map((role, i) => [role, DEFAULT_COLORS[i]])) as Record<ColorRole, string>,
  fontPair: 'inter-inter',
  radius: 'md',
  density: 'comfortable',
  button: { shape: 'rounded', style: 'solid', uppercase: false },
};

export function validateSiteTheme(value: unknown): ValidationResult<SiteTheme> {
  const { data, issues } = propIssues(themeSchema, value, '');
  return issues.length > 0 ? { ok: false, document: null, issues } : { ok: true, document: data as SiteTheme, issues };
}

/** A stored theme as it is, or the whole default: a partly repaired theme would look like neither. */
export function parseSiteTheme(value: unknown): SiteTheme {
  return validateSiteTheme(value).document ?? structuredClone(DEFAULT_THEME);
}

const kebab = (role: string) => role.replace(/[A-Z]/g, (ch) => `-${ch.toLowerCase()}`);

function rgb(hex: string): [number, number, number] {
  return [1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16)) as [number, number, number];
}

/** The theme's CSS custom properties, in a stable order. */
export function themeVariables(theme: SiteTheme): Record<string, string> {
  const pair = FONT_PAIRS.find((p) => p.key === theme.fontPair) ?? FONT_PAIRS[0]!;
  const [sm, md, lg] = RADII[theme.radius as keyof typeof RADII];
  const [section, sectionLg, gap, card] = DENSITIES[theme.density as keyof typeof DENSITIES];
  const vars: Record<string, string> = {};
  for (const role of COLOR_ROLES) vars[`--sb-color-${kebab(role)}`] = theme.colors[role];
  Object.assign(vars, {
    '--sb-color-primary-rgb': rgb(theme.colors.primary).join(' '),
    '--sb-font-heading': pair.heading,
    '--sb-font-body': pair.body,
    '--sb-heading-weight': String(pair.weight),
    '--sb-heading-tracking': pair.tracking,
    '--sb-heading-leading': String(pair.leading),
    '--sb-heading-scale': String(pair.scale),
    '--sb-radius-sm': sm,
    '--sb-radius-md': md,
    '--sb-radius-lg': lg,
    '--sb-radius-button': theme.button.shape === 'pill' ? '9999px' : theme.button.shape === 'square' ? '0px' : md,
    '--sb-space-section': section,
    '--sb-space-section-lg': sectionLg,
    '--sb-space-gap': gap,
    '--sb-space-card': card,
    '--sb-button-transform': theme.button.uppercase ? 'uppercase' : 'none',
    '--sb-button-tracking': theme.button.uppercase ? '0.08em' : '0.005em',
  });
  return vars;
}

/** The variables as one CSS rule for `:root` or the given selector. */
export function themeCss(theme: SiteTheme, selector = ':root'): string {
  const body = Object.entries(themeVariables(theme))
    .map(([name, value]) => `  ${name}: ${value};`)
    .join('\n');
  return `${selector} {\n${body}\n}`;
}

export function themeAttributes(theme: SiteTheme): { 'data-sb-button': string; 'data-sb-density': string } {
  return { 'data-sb-button': theme.button.style, 'data-sb-density': theme.density };
}

const PALETTE_ROWS = [
  ['dershane', 'Enerji', '#e11d48', '#0f172a', '#f59e0b', '#ffffff', '#f8fafc'],
  ['kolej', 'Kurumsal', '#1e3a8a', '#0b1f4b', '#b8892b', '#ffffff', '#f5f3ee'],
  ['kurs', 'Canlı', '#0f766e', '#134e4a', '#f97316', '#ffffff', '#f0fdfa'],
  ['anaokulu', 'Neşeli', '#c2410c', '#7c3aed', '#16a34a', '#fffbf5', '#fef3c7'],
  ['okyanus', 'Okyanus', '#0369a1', '#0c4a6e', '#f59e0b', '#ffffff', '#f0f9ff'],
  ['orman', 'Orman', '#15803d', '#14532d', '#ca8a04', '#ffffff', '#f0fdf4'],
  ['mor', 'Mürdüm', '#7e22ce', '#3b0764', '#db2777', '#ffffff', '#faf5ff'],
  ['gece', 'Gece', '#4f46e5', '#111827', '#22d3ee', '#ffffff', '#f3f4f6'],
] as const;

export interface ThemePalette {
  key: string;
  name: string;
  colors: Record<ColorRole, string>;
}

export const THEME_PALETTES: readonly ThemePalette[] = PALETTE_ROWS.map(
  ([key, name, primary, secondary, accent, background, surfaceAlt]) => ({
    key,
    name,
    colors: {
      primary, onPrimary: '#ffffff', secondary, onSecondary: '#ffffff', accent, background, surface: '#ffffff',
      surfaceAlt, text: '#0f172a', textMuted: '#475569', border: '#e2e8f0',
    },
  }),
);

export function isPaletteSelected(palette: ThemePalette, colors: Partial<Record<ColorRole, string>>): boolean {
  return COLOR_ROLES.every((role) => palette.colors[role] === colors[role]?.toLowerCase());
}

/** Choosing a palette replaces all eleven colours (a copy, so later edits leave the palette alone); the rest stays. */
export function applyPalette(theme: SiteTheme, palette: ThemePalette): SiteTheme {
  return { ...theme, colors: { ...palette.colors } };
}

const COLOUR_TEXT = /^#[0-9a-fA-F]{6}$/;

function luminance(hex: string): number {
  const [r, g, b] = rgb(hex).map((channel) => {
    const c = channel / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  }) as [number, number, number];
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

export function contrastRatio(foreground: string, background: string): number {
  const [a, b] = [luminance(foreground), luminance(background)];
  return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
}

export const CONTRAST_HEADING = 'Okunabilirlik uyarısı (önerilen karşıtlık en az 4,5:1)';
const CONTRAST_PAIRS: readonly [ColorRole, ColorRole, string][] = [
  ['text', 'background', 'Metin / sayfa zemini'],
  ['onPrimary', 'primary', 'Ana renk üstü yazı / ana renk'],
  ['onSecondary', 'secondary', 'İkincil üstü yazı / ikincil renk'],
];

/** Lines of the contrast warning (empty when every pair reads well); never a reason to refuse saving. */
export function contrastWarnings(colors: Partial<Record<ColorRole, string>>): string[] {
  const lines: string[] = [];
  for (const [fg, bg, label] of CONTRAST_PAIRS) {
    const [a, b] = [colors[fg], colors[bg]];
    if (!a || !b || !COLOUR_TEXT.test(a) || !COLOUR_TEXT.test(b)) continue;
    const ratio = contrastRatio(a, b);
    if (ratio < 4.5) lines.push(`${label}: ${ratio.toFixed(1).replace('.', ',')}:1`);
  }
  return lines;
}
