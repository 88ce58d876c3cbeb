// @vitest-environment jsdom
import fc from 'fast-check';
import { beforeAll, expect, it } from 'vitest';
import { siteDocumentArbitrary } from './document-arbitraries';
import { validateSiteDocument } from './document';
import { loadRichTextCleaner } from './rich-text';

beforeAll(loadRichTextCleaner);

it('answers a lenient result strictly with no issues and the same document', () => {
  fc.assert(
    fc.property(siteDocumentArbitrary, (document) => {
      const lenient = validateSiteDocument(document, 'lenient');
      if (!lenient.ok) return;
      const strict = validateSiteDocument(lenient.document, 'strict');
      expect(strict.issues).toEqual([]);
      expect(strict.document).toEqual(lenient.document);
    }),
    { numRuns: 300 },
  );
});
