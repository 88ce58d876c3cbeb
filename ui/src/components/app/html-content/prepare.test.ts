// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { prepare } from './prepare';

describe('prepare', () => {
  it.each([
    ['escaped markup is unescaped first', '&lt;b&gt;bold&lt;/b&gt;', {}, '<b>bold</b>'],
    ['escaped scripts are removed once unescaped', '&lt;script&gt;alert(1)&lt;/script&gt;x', {}, 'x'],
    ['without unescaping the entities stay text', '&lt;b&gt;bold&lt;/b&gt;', { unescape: false }, '&lt;b&gt;bold&lt;/b&gt;'],
    ['other entities are left to the sanitiser', 'a &amp;lt; b', {}, 'a &amp;lt; b'],
    ['a non-string is empty', 42, {}, ''],
    ['a non-string is empty without unescaping too', { a: 1 }, { unescape: false }, ''],
    ['an empty text stays empty', '', {}, ''],
  ])('%s', async (_name, html, options, expected) => {
    expect(await prepare(html, options)).toBe(expected);
  });
});
