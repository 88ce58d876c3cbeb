// @vitest-environment jsdom
import { beforeAll, describe, expect, it } from 'vitest';
import pageCases from './cases/page-documents.json';
import settingsCases from './cases/settings-sections.json';
import { validateSiteDocument } from './document';
import { loadRichTextCleaner } from './rich-text';
import { validateSettingsSection, type SettingsSection } from './settings';

beforeAll(loadRichTextCleaner);

interface SharedCase {
  name: string;
  kind: string;
  mode: 'strict' | 'lenient';
  input: unknown;
  ok: boolean;
  document: unknown;
  issues: unknown[];
}

function validateCase({ kind, input, mode }: Pick<SharedCase, 'kind' | 'input' | 'mode'>) {
  return kind === 'page' ? validateSiteDocument(input, mode) : validateSettingsSection(kind as SettingsSection, input, mode);
}

describe('shared cases', () => {
  it.each([...(pageCases.cases as SharedCase[]), ...(settingsCases.cases as SharedCase[])])('$kind: $name', (shared) => {
    const { ok, document, issues } = validateCase(shared);
    expect({ ok, document, issues }).toEqual({ ok: shared.ok, document: shared.document, issues: shared.issues });
  });
});

const section = (id: string, content: unknown[] = []) => ({ type: 'Section', props: { id, content } });
const richText = (id: string) => ({ type: 'RichText', props: { id, body: '<p>x</p>' } });
const page = (content: unknown[]) => ({ schemaVersion: 1, data: { content } });

describe('page limits', () => {
  it('fails 41 sections as a whole and takes 40', () => {
    const sections = (n: number) => Array.from({ length: n }, (_, i) => section(`Section-s${String(i).padStart(3, '0')}`));
    expect(validateSiteDocument(page(sections(41)), 'lenient')).toEqual({
      ok: false,
      document: null,
      issues: [{ path: 'data.content', code: 'TOO_MANY_SECTIONS', message: 'En fazla 40 bölüm' }],
    });
    expect(validateSiteDocument(page(sections(40)), 'strict').ok).toBe(true);
  });

  it('removes a section of 13 blocks and keeps the others; strict refuses it', () => {
    const blocks = (prefix: string, n: number) => Array.from({ length: n }, (_, i) => richText(`${prefix}-b${String(i).padStart(3, '0')}`));
    const document = page([section('Section-full', blocks('A', 12)), section('Section-over', blocks('B', 13))]);
    const lenient = validateSiteDocument(document, 'lenient');
    expect(lenient.document?.data.content.map((s) => s.props.id)).toEqual(['Section-full']);
    expect(lenient.issues).toEqual([
      { path: 'data.content.1.props.content', code: 'TOO_MANY_BLOCKS', message: 'Bir bölümde en fazla 12 blok' },
    ]);
    expect(validateSiteDocument(document, 'strict')).toMatchObject({ ok: false, document: null });
  });

  it('cleans rich text on parse', () => {
    const document = page([section('Section-abcd', [{ type: 'RichText', props: { id: 'RichText-abcd', body: '<h1>A</h1><script>x</script>' } }])]);
    const result = validateSiteDocument(document, 'strict');
    expect(result.document?.data.content[0]?.props.content).toEqual([
      { type: 'RichText', props: { id: 'RichText-abcd', body: '<h2>A</h2>', width: 'prose' } },
    ]);
  });
});
