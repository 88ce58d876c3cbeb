import type { Page } from 'playwright-core';

/**
 * Visible texts under `root` below the WCAG AA contrast ratio (4.5, or 3 for large text) against the colour
 * painted behind them: ancestors' backgrounds blended, the text's own and its ancestors' opacity applied.
 */
export function lowContrastTexts(page: Page, root: string): Promise<string[]> {
  return page.evaluate((selector) => {
    type Rgba = [number, number, number, number];
    const parse = (css: string): Rgba => {
      const [r = 0, g = 0, b = 0, a = 1] = (css.match(/[\d.]+/g) ?? []).map(Number);
      return [r, g, b, css.startsWith('rgba') || css.includes('/') ? a : 1];
    };
    const over = (top: Rgba, below: Rgba): Rgba => {
      const a = top[3];
      return [0, 1, 2].map((i) => top[i]! * a + below[i]! * (1 - a)).concat(1) as Rgba;
    };
    const luminance = ([r, g, b]: Rgba) => {
      const lin = (c: number) => ((c /= 255) <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
      return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
    };
    const backdrop = (element: Element): Rgba => {
      const layers: Rgba[] = [];
      for (let at: Element | null = element; at; at = at.parentElement) layers.push(parse(getComputedStyle(at).backgroundColor));
      return layers.reverse().reduce((below, top) => over(top, below), [255, 255, 255, 1] as Rgba);
    };
    const opacity = (element: Element) => {
      let value = 1;
      for (let at: Element | null = element; at; at = at.parentElement) value *= Number(getComputedStyle(at).opacity);
      return value;
    };
    const failures: string[] = [];
    const base = document.querySelector(selector);
    if (!base) return [`${selector} yok`];
    for (const element of [base, ...base.querySelectorAll('*')]) {
      const own = [...element.childNodes].some((node) => node.nodeType === Node.TEXT_NODE && node.textContent!.trim() !== '');
      const style = getComputedStyle(element);
      const box = element.getBoundingClientRect();
      if (!own || style.visibility === 'hidden' || box.width === 0 || box.height === 0) continue;
      const behind = backdrop(element);
      const color = parse(style.color);
      const text = over([color[0], color[1], color[2], color[3] * opacity(element)], behind);
      const [light, dark] = [luminance(text), luminance(behind)].sort((a, b) => b - a);
      const ratio = (light! + 0.05) / (dark! + 0.05);
      const size = parseFloat(style.fontSize);
      const large = size >= 24 || (size >= 18.66 && Number(style.fontWeight) >= 700);
      if (ratio < (large ? 3 : 4.5)) failures.push(`${element.textContent!.trim().slice(0, 40)}: ${ratio.toFixed(2)}`);
    }
    return failures;
  }, root);
}
