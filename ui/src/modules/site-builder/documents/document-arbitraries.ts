// Generated site documents for the property and agreement tests: valid documents from the shared cases with
// random faults put in (values of the wrong kind, over-long texts, lost fields, extra sections and blocks).
import fc from 'fast-check';
import pageCases from './cases/page-documents.json';
import settingsCases from './cases/settings-sections.json';

type Json = unknown;

const RICH_KEYS = new Set(['body', 'answer', 'consentText']);

const general: fc.Arbitrary<Json> = fc.oneof(
  fc.constantFrom<Json>(
    '', ' ', 'Başlık', '  İki yanı boşluklu  ', '\u0001kontrol\u007f', '\u00a0\u3000 geniş boşluk \u2028', 'şğüöçıİ',
    'a'.repeat(121), 'ş'.repeat(301), '😀'.repeat(40), '/hakkimizda', '//evil.example', 'javascript:alert(1)',
    'https://okul.example/a', 'https://u:p@okul.example', 'http://okul.example', 'mailto:bilgi@okul.example',
    'mailto:bilgi@okul', 'tel:+902120000000', 'tel:123456', '#kayit', '#Kayit', '/a b', "/a'b", 'HTTPS://OKUL.EXAMPLE',
    '#1D4ED8', '#1d4ed', 'red', 'Hero-abcd', 'Section-abcd', 'Hero-ab', 'giris', 'Giris', '/', '/a--b', '/Api',
    'centered', 'cover', 'image', 'full', 'none', 'primary', 'youtube', 'vimeo', 'dQw4w9WgXcQ', '123456789', 'star',
    'rocket', 'manual', 'grid', 'mosaic', '905001112233', '05001112233', '+902120000000', 'n123456789', 'N1',
    0, 1, 2, 3, 3.0, 4, 5, 6, 11, 12, 13, 24, 48, 50, 80, 81, 96, 2.5, -1, 10000, 10001, 1e21,
    true, false, null, {}, [], [1], { url: '/a.png' }, { url: 'http://x.example/a.png' },
    { label: 'Kayıt', href: '/on-kayit' }, { label: '', href: 'javascript:x' }, { type: 'page', slug: '/x' },
    { type: 'url', href: 'https://' }, { type: 'none' },
  ),
  fc.string({ maxLength: 12 }),
  fc.integer({ min: -5, max: 120 }),
);

const rich: fc.Arbitrary<Json> = fc.constantFrom<Json>(
  '', '<p>Metin</p>', '<h2>Başlık</h2><p>a <strong>b</strong></p>', '<p style="text-align: center">Orta</p>',
  '<a href="/iletisim" target="_blank" rel="noopener noreferrer">İletişim</a>', 5, null, 'a'.repeat(60001),
);

const clone = <T>(value: T): T => structuredClone(value);

/** Puts `value` at a random place inside `root` (a key of an object or an index of a list along a random walk). */
function mutate(root: Json, steps: number[], value: Json, richValue: Json, drop: boolean): Json {
  let node = root;
  for (const step of steps) {
    if (Array.isArray(node)) {
      if (node.length === 0) return root;
      const index = step % node.length;
      const child = node[index];
      if (typeof child !== 'object' || child === null || step % 4 === 0) {
        node[index] = value;
        return root;
      }
      node = child;
    } else if (typeof node === 'object' && node !== null) {
      const record = node as Record<string, Json>;
      const keys = Object.keys(record);
      if (keys.length === 0) return root;
      const key = keys[step % keys.length]!;
      const child = record[key];
      if (typeof child !== 'object' || child === null || step % 3 === 0) {
        if (drop) delete record[key];
        else record[key] = RICH_KEYS.has(key) ? richValue : value;
        return root;
      }
      node = child;
    } else {
      return root;
    }
  }
  return root;
}

const mutation = fc.record({
  steps: fc.array(fc.nat(40), { minLength: 1, maxLength: 9 }),
  value: general,
  richValue: rich,
  drop: fc.boolean(),
});

interface Case {
  kind: string;
  mode: string;
  ok: boolean;
  input: Json;
}

const valid = (cases: Case[]) => cases.filter((c) => c.ok && c.mode === 'strict' && c.input !== null);
const validPages = valid(pageCases.cases as Case[]);
const sections: Json[] = validPages.flatMap((c) => (c.input as { data: { content: Json[] } }).data.content);
const blocks: Json[] = sections.flatMap((s) => ((s as { props: { content?: Json[] } }).props.content ?? []));

const section = fc
  .tuple(fc.constantFrom(...sections), fc.array(fc.constantFrom(...blocks), { maxLength: 14 }), fc.boolean(), fc.nat(9999))
  .map(([s, content, keep, n]) => {
    const copy = clone(s) as { props: Record<string, Json> };
    // Fresh ids mostly, an old one sometimes, so duplicates happen.
    copy.props.id = `Section-${n}x`;
    copy.props.content = keep ? copy.props.content : content.map((b) => clone(b));
    return copy;
  });

/** A page document, valid or with up to four faults. */
export const siteDocumentArbitrary: fc.Arbitrary<Json> = fc
  .tuple(
    fc.oneof({ weight: 6, arbitrary: fc.array(section, { maxLength: 5 }) }, { weight: 1, arbitrary: fc.array(section, { minLength: 39, maxLength: 42 }) }),
    fc.array(mutation, { maxLength: 4 }),
  )
  .map(([content, mutations]) => {
    const document: Json = { schemaVersion: 1, data: { root: { props: {} }, content } };
    for (const m of mutations) mutate(document, m.steps, m.value, m.richValue, m.drop);
    return document;
  });

const validSettings = valid(settingsCases.cases as Case[]);

/** A settings section from the valid cases, with up to three faults. */
export const settingsSectionArbitrary: fc.Arbitrary<{ kind: string; input: Json }> = fc
  .tuple(fc.constantFrom(...validSettings), fc.array(mutation, { maxLength: 3 }))
  .map(([c, mutations]) => {
    const input = clone(c.input);
    for (const m of mutations) mutate(input, m.steps, m.value, m.richValue, m.drop);
    return { kind: c.kind, input };
  });
