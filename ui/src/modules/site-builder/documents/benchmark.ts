// Figures for the site documents: validating the largest page against reading its JSON, and cleaning a
// rich text at the limit against the content view's sanitiser on the same input. Ratios, from one run.
import { loadSanitizer, sanitizeWith } from '@/components/app/html-content/sanitizer';
import { validateSiteDocument } from './document';
import { cleanRichTextWith, loadRichTextCleaner } from './rich-text';

// Loaded while the module loads: the script's module runner is gone once the import has finished.
await loadRichTextCleaner();

const paragraph = '<p>Öğrencilerimiz için <strong>güçlü</strong> bir eğitim, <a href="/kayit">ışıl ışıl</a> bir gelecek.</p>';

/** Rich text just under the limit: paragraphs with a few marks and links, marked so runs do not share it. */
export function longRichText(mark: number | string = 0, limit = 60000): string {
  return `<p>${mark}</p>${paragraph.repeat(Math.floor((limit - 100) / paragraph.length))}`;
}

const image = { url: '/templates/shared/placeholder.svg', alt: 'Görsel', width: 1200, height: 900 };
const button = { label: 'Ön Kayıt Yap', href: '/on-kayit' };

function block(type: string, id: string, body: string): unknown {
  const props: Record<string, unknown> = {
    Hero: { title: 'Başlığınızı buraya yazın', primaryCta: button, image },
    FeatureGrid: { title: 'Öne çıkan özellikler', items: Array.from({ length: 12 }, (_, i) => ({ icon: 'star', title: `Özellik ${i}`, text: 'Açıklama' })) },
    Faq: { title: 'Sık sorulan sorular', items: Array.from({ length: 30 }, (_, i) => ({ question: `Soru ${i}?`, answer: `${body}<p>${i}</p>` })) },
    Gallery: { images: Array.from({ length: 40 }, () => ({ image, caption: 'Bahçe' })) },
    RichText: { body },
    CtaBand: { title: 'Hemen başvurun', primaryCta: button },
  }[type] as Record<string, unknown>;
  return { type, props: { id, ...props } };
}

const KINDS = ['Hero', 'FeatureGrid', 'Faq', 'Gallery', 'CtaBand', 'RichText'];

/** 40 sections of 12 blocks; one block in each section carries rich text near the limit. */
export function maximumDocument(mark = 0): unknown {
  return {
    schemaVersion: 1,
    data: {
      root: { props: {} },
      content: Array.from({ length: 40 }, (_, s) => ({
        type: 'Section',
        props: {
          id: `Section-s${s}xx`,
          content: Array.from({ length: 12 }, (_, b) => {
            const type = b === 0 ? 'RichText' : KINDS[b % KINDS.length]!;
            // Every rich text of the page is its own, so none is cleaned from an earlier one's result.
            const body = b === 0 ? longRichText(`${mark}-${s}`) : `<p>${mark}-${s}-${b}</p>${paragraph}`;
            return block(type, `${type}-s${s}b${b}`, body);
          }),
        },
      })),
    },
  };
}

function time(runs: number, work: () => void): number {
  work();
  const start = performance.now();
  for (let i = 0; i < runs; i += 1) work();
  return (performance.now() - start) / runs;
}

function validated(text: string): void {
  if (!validateSiteDocument(JSON.parse(text), 'strict').ok) throw new Error('the maximum document must be valid');
}

export async function runBenchmark(runs = 1): Promise<string> {
  const texts = Array.from({ length: runs + 1 }, (_, mark) => JSON.stringify(maximumDocument(mark)));
  const text = texts[0]!;
  const parse = time(runs, () => JSON.parse(text));
  // Cold: every run has rich text not seen before. Warm: the same document again, as autosave sees it.
  let next = 0;
  const cold = time(runs, () => validated(texts[next++ % texts.length]!));
  const warm = time(runs, () => validated(text));
  const html = longRichText(-1);
  const sanitizer = await loadSanitizer();
  if (!sanitizer) throw new Error('no sanitiser');
  const view = time(runs * 4, () => sanitizeWith(sanitizer, html));
  const clean = time(runs * 4, () => cleanRichTextWith(sanitizer, html));
  const f = (ms: number) => ms.toFixed(1).padStart(8);
  return [
    `maximum page document: ${(text.length / 1e6).toFixed(2)} MB, 40 sections × 12 blocks`,
    `JSON.parse alone                    ${f(parse)} ms`,
    `JSON.parse + validate, new text     ${f(cold)} ms   ratio ${(cold / parse).toFixed(1)}`,
    `JSON.parse + validate, same text    ${f(warm)} ms   ratio ${(warm / parse).toFixed(1)}`,
    `rich text of ${html.length} characters`,
    `content view's sanitiser            ${f(view)} ms`,
    `site rich-text cleaning             ${f(clean)} ms   ratio ${(clean / view).toFixed(2)}`,
  ].join('\n');
}
