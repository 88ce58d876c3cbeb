// @vitest-environment jsdom
import { beforeAll, describe, expect, it, vi } from 'vitest';
import { loadSanitizer } from '@/components/app/html-content/sanitizer';
import { cleanRichText, cleanRichTextWith, loadRichTextCleaner, recentResults } from './rich-text';

beforeAll(loadRichTextCleaner);

describe('rich text cleaning', () => {
  it.each([
    ['script goes with its text', '<p>a</p><script>alert(1)</script>', '<p>a</p>'],
    ['the nine go with their content', '<style>p{}</style><textarea>t</textarea><select><option>o</option></select><noscript>n</noscript><iframe>i</iframe><object>o</object><embed><template>t</template>x', 'x'],
    ['other elements go, their text stays', '<div><span class="x">a</span> <img src=x onerror=alert(1)><table><tr><td>b</td></tr></table></div>', 'a b'],
    ['b, i and h1 are renamed', '<b>a</b><i>b</i><h1>c</h1>', '<strong>a</strong><em>b</em><h2>c</h2>'],
    ['allowed elements stay', '<h3>a</h3><h4>b</h4><ul><li>c</li></ul><ol><li>d</li></ol><blockquote>e</blockquote><hr><p><u>f</u><s>g</s><br></p>', '<h3>a</h3><h4>b</h4><ul><li>c</li></ul><ol><li>d</li></ol><blockquote>e</blockquote><hr><p><u>f</u><s>g</s><br></p>'],
    ['alignment survives, other styles do not', '<p style="color: red; text-align: Center">a</p><h2 style="color:red">b</h2>', '<p style="text-align: center">a</p><h2>b</h2>'],
    ['alignment only on paragraphs and headings', '<blockquote style="text-align: right">a</blockquote><p style="text-align: start">b</p>', '<blockquote>a</blockquote><p>b</p>'],
    ['event and class attributes go', '<p onclick="x" class="y" id="z">a</p>', '<p>a</p>'],
    ['javascript links lose their address', '<a href="javascript:alert(1)">a</a><a href=" JaVa\tscript:x">b</a>', '<a>a</a><a>b</a>'],
    ['protocol-relative links lose their address', '<a href="//evil.example">a</a><a href="/\\evil.example">b</a>', '<a>a</a><a>b</a>'],
    ['the four schemes and local links stay', '<a href="https://a.example">1</a><a href="http://a.example">2</a><a href="mailto:a@b.example">3</a><a href="tel:+902120000000">4</a><a href="/iletisim">5</a><a href="#kayit">6</a>', '<a href="https://a.example">1</a><a href="http://a.example">2</a><a href="mailto:a@b.example">3</a><a href="tel:+902120000000">4</a><a href="/iletisim">5</a><a href="#kayit">6</a>'],
    ['other schemes go', '<a href="data:text/html,x">a</a><a href="ftp://x.example">b</a>', '<a>a</a><a>b</a>'],
    ['_blank gets rel, other targets and a given rel go', '<a href="/a" target="_blank" rel="opener">a</a><a href="/b" target="_self" rel="nofollow">b</a>', '<a href="/a" target="_blank" rel="noopener noreferrer">a</a><a href="/b">b</a>'],
    ['link attributes only on links', '<p href="/x" target="_blank">a</p>', '<p>a</p>'],
    ['the result is trimmed', '  <p>a</p>\n ', '<p>a</p>'],
  ])('%s', (_name, input, expected) => {
    const cleaned = cleanRichText(input);
    expect(cleaned).toBe(expected);
    expect(cleanRichText(cleaned)).toBe(cleaned);
  });

  it('answers plain text and repeated input as the sanitiser does', async () => {
    const sanitizer = await loadSanitizer();
    for (const input of ['  düz metin  ', 'a\r\nb', 'a\u00a0b', 'a & b', 'tab\there', 'a\u0000b', '<p>a</p>']) {
      expect(cleanRichText(input)).toBe(cleanRichTextWith(sanitizer, input));
      expect(cleanRichText(input)).toBe(cleanRichTextWith(sanitizer, input));
    }
  });

  it('keeps long input whole', () => {
    const long = `<p>${'a'.repeat(59000)}</p>`;
    expect(cleanRichText(long)).toBe(long);
  });

  it('shows inert text when the page has no usable sanitiser', () => {
    expect(cleanRichTextWith(null, '<p>a</p><p>b &amp; <i>c</i></p>')).toBe('a b &amp; c');
  });

  it('leaves nothing on the window per call, so each clean costs what the first did', async () => {
    // A selector query on the sanitiser's fresh document made jsdom register window listeners for good.
    const sanitizer = await loadSanitizer();
    const listen = vi.spyOn(EventTarget.prototype, 'addEventListener');
    for (let i = 0; i < 3; i += 1) cleanRichTextWith(sanitizer, `<p>${i}<b>a</b><i>b</i></p><h1>c</h1>`);
    expect(listen).not.toHaveBeenCalled();
    listen.mockRestore();
  });
});

describe('recent results', () => {
  it('keeps a working set over half its bound when read again in the same order', () => {
    const memo = recentResults(130);
    const inputs = ['a'.repeat(20), 'b'.repeat(20), 'c'.repeat(20)];
    for (const input of inputs) memo.set(input, input);
    for (const input of inputs) expect(memo.get(input)).toBe(input);
  });

  it('drops the least recently used first and never holds more than its bound', () => {
    const memo = recentResults(60);
    memo.set('a'.repeat(10), 'A'.repeat(10));
    memo.set('b'.repeat(10), 'B'.repeat(10));
    memo.get('a'.repeat(10));
    memo.set('c'.repeat(20), 'C'.repeat(20));
    expect(memo.get('b'.repeat(10))).toBeUndefined();
    expect(memo.get('a'.repeat(10))).toBe('A'.repeat(10));
    expect(memo.get('c'.repeat(20))).toBe('C'.repeat(20));
    memo.set('d'.repeat(40), 'D'.repeat(40));
    expect(memo.get('d'.repeat(40))).toBeUndefined();
  });
});
