import { describe, expect, it } from 'vitest';
import { escapeHtml, toPlainText, unescapeAngles } from './plain-text';

describe('escapeHtml', () => {
  it('escapes the five markup characters and treats null as empty', () => {
    expect(escapeHtml(`<a href="x">Tom & 'Jerry'</a>`)).toBe(
      '&lt;a href=&quot;x&quot;&gt;Tom &amp; &#39;Jerry&#39;&lt;/a&gt;',
    );
    expect(escapeHtml(null)).toBe('');
    expect(escapeHtml(undefined)).toBe('');
  });
});

describe('unescapeAngles', () => {
  it('turns back only angle-bracket entities and ignores non-strings', () => {
    expect(unescapeAngles('&lt;b&gt;x&lt;/b&gt; &amp; &quot;')).toBe('<b>x</b> &amp; &quot;');
    expect(unescapeAngles(42)).toBe('');
    expect(unescapeAngles(null)).toBe('');
  });
});

describe('toPlainText', () => {
  it.each([
    ['block tags become spaces', '<p>a</p><p>b</p>', 'a b'],
    ['inline tags join their text', 'ka<b>lın</b> yazı', 'kalın yazı'],
    ['break and rule variants', 'a<br>b<br/>c<hr class="x" />d', 'a b c d'],
    ['headings, lists and tables', '<h2>Başlık</h2><ul><li>1</li><li>2</li></ul><table><tr><td>x</td><th>y</th></tr></table>', 'Başlık 1 2 x y'],
    ['script and style with their content, across lines', 'a<SCRIPT type="x">\nalert(1)\n</script>b<style>p{}</Style>c', 'a b c'],
    ['comments', 'a<!-- gizli\nnot -->b', 'a b'],
    ['escaped markup is read as markup', '&lt;p&gt;a&lt;/p&gt;&lt;p&gt;b&lt;/p&gt;', 'a b'],
    ['pre is a block, param is not', 'x<pre>y</pre>z<param>w', 'x y zw'],
    ['runs of white space collapse and ends trim', '  a \n\t b  ', 'a b'],
    ['non-strings and empty input', undefined, ''],
  ])('%s', (_name, input, expected) => {
    expect(toPlainText(input)).toBe(expected);
  });

  it.each([
    ['decimal reference', '&#65;&#350;', 'AŞ'],
    ['hexadecimal reference, either case of x', '&#x41;&#X15e;', 'AŞ'],
    ['highest code point', '&#1114111;', String.fromCodePoint(0x10ffff)],
    ['zero stays as written', '&#0;', '&#0;'],
    ['beyond the last code point stays as written', '&#1114112;&#x110000;', '&#1114112;&#x110000;'],
    ['named entities', 'a&nbsp;b &quot;c&quot; &apos;d&apos;', `a b "c" 'd'`],
    ['ampersand is decoded last, once', '&amp;lt; &amp;amp;', '&lt; &amp;'],
    ['a numeric ampersand is decoded before named ones', '&#38;quot;', '"'],
    ['unknown named entities stay', '&copy; &hellip;', '&copy; &hellip;'],
  ])('entities: %s', (_name, input, expected) => {
    expect(toPlainText(input)).toBe(expected);
  });
});
