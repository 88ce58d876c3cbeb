/** Width assumed for "Daha Fazla" until it has been drawn once. */
export const MORE_FALLBACK_WIDTH = 112;

/**
 * How many of the measured entries stay in the bar. All of them when they fit; otherwise as many as fit
 * together with the "Daha Fazla" entry and its gap.
 */
export function visibleCount(widths: readonly number[], available: number, gap: number, moreWidth: number | null): number {
  const total = widths.reduce((sum, width) => sum + width, 0) + gap * Math.max(0, widths.length - 1);
  if (total <= available) return widths.length;
  let used = (moreWidth ?? MORE_FALLBACK_WIDTH);
  let count = 0;
  for (const width of widths) {
    if (used + gap + width > available) break;
    used += gap + width;
    count += 1;
  }
  return count;
}
