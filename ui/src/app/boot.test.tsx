// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { boot } from './boot';

describe('boot', () => {
  it('fails before rendering anything when the entry document has no #root', async () => {
    const doc = document.implementation.createHTMLDocument('x');
    await expect(boot(doc)).rejects.toThrow('index.html içinde #root öğesi yok.');
  });
});
