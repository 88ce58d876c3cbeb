// @vitest-environment jsdom
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { resolve } from 'node:path';
import fc from 'fast-check';
import { beforeAll, describe, expect, it } from 'vitest';
import { settingsSectionArbitrary, siteDocumentArbitrary } from './document-arbitraries';
import { validateSiteDocument, type ValidationMode } from './document';
import { loadRichTextCleaner } from './rich-text';
import { validateSettingsSection, type SettingsSection } from './settings';

// The service's validator as a filter, built with the sandbox (sandbox/build.sh).
const CHECKER = resolve(import.meta.dirname, '../../../../../build/sandbox/site-document-check');

beforeAll(loadRichTextCleaner);

interface Request {
  kind: string;
  mode: ValidationMode;
  input: unknown;
}

function serviceAnswers(requests: Request[]): unknown[] {
  const run = spawnSync(CHECKER, { input: requests.map((r) => JSON.stringify(r)).join('\n') + '\n', maxBuffer: 1 << 28 });
  expect(run.status, String(run.stderr)).toBe(0);
  return String(run.stdout).trimEnd().split('\n').map((line) => JSON.parse(line));
}

function panelAnswer({ kind, mode, input }: Request) {
  const { ok, document, issues } =
    kind === 'page' ? validateSiteDocument(input, mode) : validateSettingsSection(kind as SettingsSection, input, mode);
  return { ok, document, issues };
}

describe('the service’s validator', () => {
  it('is built', () => {
    expect(existsSync(CHECKER), `${CHECKER} is missing: build it first (bash sandbox/build.sh)`).toBe(true);
  });

  it.runIf(existsSync(CHECKER))('agrees with the panel’s on 1000 generated documents and 250 settings sections', () => {
    const documents = fc.sample(siteDocumentArbitrary, { seed: 4711, numRuns: 1000 });
    const settings = fc.sample(settingsSectionArbitrary, { seed: 4712, numRuns: 250 });
    const requests: Request[] = [
      ...documents.map((input, i): Request => ({ kind: 'page', mode: i % 2 ? 'strict' : 'lenient', input })),
      ...settings.map(({ kind, input }, i): Request => ({ kind, mode: i % 2 ? 'strict' : 'lenient', input })),
    ];
    const answers = serviceAnswers(requests);
    expect(answers).toHaveLength(requests.length);
    let withIssues = 0;
    requests.forEach((request, i) => {
      const panel = panelAnswer(request);
      if (panel.issues.length > 0) withIssues += 1;
      expect(answers[i], JSON.stringify(request).slice(0, 2000)).toEqual(panel);
    });
    // The generator must produce faults, or the agreement says little.
    expect(withIssues).toBeGreaterThan(requests.length / 4);
  });
});
