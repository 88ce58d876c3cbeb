import type { BlockKind } from './geometry';

export interface KindInfo { label: string; hint: string; tone: 'primary' | 'info' | 'warning' | 'success' }

export const BLOCK_KINDS: Record<BlockKind, KindInfo> = {
  question: { label: 'Ders (Soru Alanı)', hint: 'Öğrencinin cevapları', tone: 'primary' },
  identity: { label: 'TC / Öğrenci No', hint: 'Rakam kolonları', tone: 'info' },
  name: { label: 'Ad Soyad', hint: 'Harf kolonları', tone: 'warning' },
  booklet: { label: 'Kitapçık Türü', hint: 'A / B / C', tone: 'success' },
};

export const KIND_ORDER: readonly BlockKind[] = ['question', 'identity', 'name', 'booklet'];

/** An unknown kind is shown (and kept) as a question block. */
export function kindOf(value: unknown): BlockKind {
  return typeof value === 'string' && value in BLOCK_KINDS ? (value as BlockKind) : 'question';
}

export const kindOptions = () => KIND_ORDER.map((kind) => ({ value: kind, label: `${BLOCK_KINDS[kind].label} — ${BLOCK_KINDS[kind].hint}` }));

/** The score types; a loaded form's other type stays choosable under its own name. */
export function examTypeOptions(loaded: string) {
  const options = [
    { value: '', label: 'Puan hesaplanmasın' },
    { value: 'lgs', label: 'LGS' },
    { value: 'yks', label: 'YKS' },
  ];
  if (loaded !== '' && !options.some((o) => o.value === loaded)) options.push({ value: loaded, label: loaded.toLocaleUpperCase('tr-TR') });
  return options;
}
