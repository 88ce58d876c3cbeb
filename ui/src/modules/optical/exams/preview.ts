// The first-sheet check's verdict: a misaligned template shows as many questions marked twice, a wrong form as
// too few answers.
import type { PreviewResult } from './api';

export type PreviewVerdict = 'alignment' | 'too-few' | 'clean';

export const PREVIEW_TEXT: Record<PreviewVerdict, string> = {
  alignment: 'Birçok soruda birden fazla baloncuk okundu — hizalama tutmuyor olabilir. Devam etmeden formu kontrol edin.',
  'too-few': 'Çok az cevap okundu. Doğru formu seçtiğinizden ve optiğin düzgün tarandığından emin olun.',
  clean: 'Okuma temiz görünüyor. Sınavı başlatabilirsiniz.',
};

export function previewVerdict(result: Pick<PreviewResult, 'answeredCount' | 'multiMarked'>): PreviewVerdict {
  if (result.multiMarked > 2) return 'alignment';
  if (result.answeredCount < 5) return 'too-few';
  return 'clean';
}

/** The overlay opens outside only as a web address. */
export function isWebAddress(address: string): boolean {
  try {
    const url = new URL(address);
    return url.protocol === 'http:' || url.protocol === 'https:';
  } catch {
    return false;
  }
}
