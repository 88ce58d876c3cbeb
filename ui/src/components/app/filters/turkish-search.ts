/** Lower case the Turkish way, without diacritics, "ı" read as "i": "IŞIK" and "ışık" both give "isik". */
export function foldTurkish(text: string): string {
  return text
    .toLocaleLowerCase('tr')
    .normalize('NFD')
    .replace(/\p{M}/gu, '')
    .replace(/ı/g, 'i');
}

/** Whether every whitespace-separated word of the query occurs in the label or the keywords. */
export function matchesQuery(query: string, label: string, keywords: readonly string[] = []): boolean {
  const words = foldTurkish(query).split(/\s+/).filter(Boolean);
  if (words.length === 0) return true;
  const haystack = foldTurkish([label, ...keywords].join(' '));
  return words.every((word) => haystack.includes(word));
}
