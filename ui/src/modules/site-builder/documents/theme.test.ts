import { describe, expect, it } from 'vitest';
import {
  applyPalette, contrastWarnings, DEFAULT_THEME, isPaletteSelected, parseSiteTheme, THEME_PALETTES, themeAttributes, themeCss, themeVariables,
  type SiteTheme,
} from './theme';

const theme = (changes: Partial<SiteTheme> = {}): SiteTheme => ({ ...structuredClone(DEFAULT_THEME), ...changes });

describe('site theme', () => {
  it('opens a theme with one malformed colour as the whole default', () => {
    const stored = { ...theme({ fontPair: 'lora-inter', radius: 'xl' }), colors: { ...DEFAULT_THEME.colors, primary: '#12345' } };
    expect(parseSiteTheme(stored)).toEqual(DEFAULT_THEME);
    expect(parseSiteTheme('x')).toEqual(DEFAULT_THEME);
    const upper = { ...theme({ fontPair: 'lora-inter' }), colors: { ...DEFAULT_THEME.colors, primary: '#E11D48' } };
    expect(parseSiteTheme(upper)).toMatchObject({ fontPair: 'lora-inter', colors: { primary: '#e11d48' } });
  });

  it.each([
    ['none', 'comfortable', 'rounded', ['0px', '0px', '0px'], '0px', ['4.5rem', '6.5rem', '1.5rem', '1.75rem']],
    ['sm', 'compact', 'pill', ['2px', '4px', '6px'], '9999px', ['3rem', '4.5rem', '1rem', '1.25rem']],
    ['md', 'spacious', 'square', ['4px', '8px', '12px'], '0px', ['6rem', '9rem', '2rem', '2.25rem']],
    ['lg', 'comfortable', 'rounded', ['8px', '14px', '20px'], '14px', ['4.5rem', '6.5rem', '1.5rem', '1.75rem']],
    ['xl', 'comfortable', 'rounded', ['12px', '20px', '28px'], '20px', ['4.5rem', '6.5rem', '1.5rem', '1.75rem']],
  ] as const)('radius %s, density %s, %s buttons', (radius, density, shape, radii, button, spaces) => {
    const vars = themeVariables(theme({ radius, density, button: { shape, style: 'soft', uppercase: false } }));
    expect([vars['--sb-radius-sm'], vars['--sb-radius-md'], vars['--sb-radius-lg']]).toEqual(radii);
    expect(vars['--sb-radius-button']).toBe(button);
    expect([vars['--sb-space-section'], vars['--sb-space-section-lg'], vars['--sb-space-gap'], vars['--sb-space-card']]).toEqual(spaces);
  });

  it('writes colours, the primary as RGB, the font pair and the button text settings', () => {
    const vars = themeVariables(theme({ fontPair: 'playfair-source-sans', button: { shape: 'rounded', style: 'outline', uppercase: true } }));
    expect(vars).toMatchObject({
      '--sb-color-primary': '#1d4ed8',
      '--sb-color-surface-alt': '#f1f5f9',
      '--sb-color-text-muted': '#475569',
      '--sb-color-primary-rgb': '29 78 216',
      '--sb-font-heading': '"Playfair Display", Georgia, serif',
      '--sb-heading-weight': '500',
      '--sb-heading-tracking': '-0.012em',
      '--sb-heading-leading': '1.1',
      '--sb-heading-scale': '1.04',
      '--sb-button-transform': 'uppercase',
      '--sb-button-tracking': '0.08em',
    });
    expect(Object.keys(vars)).toHaveLength(28);
    expect(themeVariables(theme())).toMatchObject({ '--sb-button-transform': 'none', '--sb-button-tracking': '0.005em' });
    expect(themeAttributes(theme({ density: 'compact' }))).toEqual({ 'data-sb-button': 'solid', 'data-sb-density': 'compact' });
    expect(themeCss(theme(), '.site-frame')).toMatch(/^\.site-frame \{\n {2}--sb-color-primary: #1d4ed8;\n/);
    expect(themeCss(theme())).toMatch(/^:root \{/);
  });

  it('shows a palette as selected when all eleven colours match, in any case', () => {
    const [enerji, kurumsal] = THEME_PALETTES;
    const colors = { ...enerji!.colors, primary: '#E11D48' };
    expect(isPaletteSelected(enerji!, colors)).toBe(true);
    expect(isPaletteSelected(kurumsal!, colors)).toBe(false);
    expect(isPaletteSelected(enerji!, { ...colors, border: '#e2e8f1' })).toBe(false);
    expect(THEME_PALETTES.map((p) => p.name)).toEqual(['Enerji', 'Kurumsal', 'Canlı', 'Neşeli', 'Okyanus', 'Orman', 'Mürdüm', 'Gece']);
  });

  it('applies a palette by replacing every colour and keeping the rest of the theme', () => {
    const gece = THEME_PALETTES.find((p) => p.key === 'gece')!;
    const before = theme({ radius: 'xl', fontPair: 'lora-inter', colors: { ...DEFAULT_THEME.colors, textMuted: '#123456' } });
    const after = applyPalette(before, gece);
    expect(after).toEqual({ ...before, colors: gece.colors });
    expect(THEME_PALETTES.filter((p) => isPaletteSelected(p, after.colors))).toEqual([gece]);
    expect(parseSiteTheme(after)).toEqual(after);
    after.colors.primary = '#000000';
    expect(gece.colors.primary).toBe('#4f46e5');
    expect(before.colors.textMuted).toBe('#123456');
  });

  it('warns of low contrast with a decimal comma and skips invalid colours', () => {
    expect(contrastWarnings(DEFAULT_THEME.colors)).toEqual([]);
    expect(contrastWarnings({ ...DEFAULT_THEME.colors, primary: '#fde68a' })).toEqual(['Ana renk üstü yazı / ana renk: 1,2:1']);
    expect(contrastWarnings({ text: '#777777', background: '#ffffff', onSecondary: '#ffffff', secondary: '#94a3b8', onPrimary: 'x', primary: '#ffffff' })).toEqual([
      'Metin / sayfa zemini: 4,5:1',
      'İkincil üstü yazı / ikincil renk: 2,6:1',
    ]);
  });
});
