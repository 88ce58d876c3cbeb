// @vitest-environment jsdom
import { beforeAll, describe, expect, it } from 'vitest';
import type { z } from 'zod';
import { text } from './schema';
import { loadRichTextCleaner } from './rich-text';
import { anchor, blockId, button, colour, image, imageUrl, link, pagePath, richText } from './values';

beforeAll(loadRichTextCleaner);

const outcome = (schema: z.ZodType, input: unknown) => {
  const parsed = schema.safeParse(input);
  return parsed.success ? { value: parsed.data } : { error: parsed.error.issues.map((i) => i.message).join(' | ') };
};

describe('text rule', () => {
  it.each([
    ['trimmed', '  Merhaba  ', 7, 1, { value: 'Merhaba' }],
    ['control characters go before counting', '\u0000ab\u0008c\u000b\u000c\u001f\u007f', 3, 1, { value: 'abc' }],
    ['tab and new line inside are kept', 'a\tb\nc', 5, 1, { value: 'a\tb\nc' }],
    ['only controls and spaces is empty', ' \u0001 ', 5, 1, { error: 'Bu alan boş bırakılamaz' }],
    ['empty allowed when optional', '', 5, 0, { value: '' }],
    ['absent optional is empty', undefined, 5, 0, { value: '' }],
    ['n characters', 'abcde', 5, 1, { value: 'abcde' }],
    ['n+1 characters', 'abcdef', 5, 1, { error: 'En fazla 5 karakter' }],
    ['counted in characters, not UTF-16 units', '😀😀😀😀😀', 5, 1, { value: '😀😀😀😀😀' }],
    ['not a text', 12, 5, 0, { error: 'Metin olmalı' }],
  ])('%s', (_name, input, max, min, expected) => {
    expect(outcome(text(max, min), input)).toEqual(expected);
  });
});

const LINK = 'Geçersiz bağlantı adresi';
const IMAGE = 'Görsel adresi https ile başlamalı';

describe('links', () => {
  it.each([
    ['/hakkimizda', { value: '/hakkimizda' }],
    ['  /iletisim?x=1#form  ', { value: '/iletisim?x=1#form' }],
    ['#kayit', { value: '#kayit' }],
    ['#Kayit', { error: LINK }],
    ['//evil.example', { error: LINK }],
    ['javascript:alert(1)', { error: LINK }],
    ['https://okul.example/a', { value: 'https://okul.example/a' }],
    ['HTTP://okul.example', { value: 'HTTP://okul.example' }],
    ['https://', { error: LINK }],
    ['https://user@okul.example', { error: LINK }],
    ['https://user:pw@okul.example/x', { error: LINK }],
    ['https://okul.example/@ad', { value: 'https://okul.example/@ad' }],
    ['/a"b', { error: LINK }],
    ["/a'b", { error: LINK }],
    ['/a b', { error: LINK }],
    ['/a\\b', { error: LINK }],
    ['/a`b', { error: LINK }],
    ['/a<b', { error: LINK }],
    ['tel:123456', { error: LINK }],
    ['tel:1234567', { value: 'tel:1234567' }],
    ['tel:+902120000000', { value: 'tel:+902120000000' }],
    ['tel:123456789012345', { value: 'tel:123456789012345' }],
    ['tel:1234567890123456', { error: LINK }],
    ['tel:0212-000', { error: LINK }],
    ['mailto:bilgi@okul.example', { value: 'mailto:bilgi@okul.example' }],
    ['mailto:bilgi@okul', { error: LINK }],
    ['mailto:@okul.example', { error: LINK }],
    ['mailto:a@b@okul.example', { error: LINK }],
    ['ftp://okul.example', { error: LINK }],
    ['', { error: LINK }],
  ])('link %s', (input, expected) => {
    expect(outcome(link, input)).toEqual(expected);
  });

  it('takes links of 2048 characters, not 2049', () => {
    expect(outcome(link, `/${'a'.repeat(2047)}`)).toEqual({ value: `/${'a'.repeat(2047)}` });
    expect(outcome(link, `/${'a'.repeat(2048)}`)).toEqual({ error: LINK });
  });

  it.each([
    ['/templates/shared/placeholder.svg', { value: '/templates/shared/placeholder.svg' }],
    ['https://cdn.example/a.png', { value: 'https://cdn.example/a.png' }],
    ['http://cdn.example/a.png', { error: IMAGE }],
    ['//cdn.example/a.png', { error: IMAGE }],
    ['https://u:p@cdn.example/a.png', { error: IMAGE }],
    ['#top', { error: IMAGE }],
    ['data:image/png;base64,AAAA', { error: IMAGE }],
  ])('image address %s', (input, expected) => {
    expect(outcome(imageUrl, input)).toEqual(expected);
  });
});

describe('identifiers and colours', () => {
  it.each([
    [blockId, 'Hero-abcd', true],
    [blockId, 'Hero-abc', false],
    [blockId, `a${'b'.repeat(39)}-x_y-`, true],
    [blockId, `a${'b'.repeat(40)}-xxxx`, false],
    [blockId, '1Hero-abcd', false],
    [blockId, `Hero-${'x'.repeat(65)}`, false],
    [anchor, 'kayit-2025', true],
    [anchor, 'a'.repeat(48), true],
    [anchor, 'a'.repeat(49), false],
    [anchor, '2025', false],
    [anchor, 'Kayit', false],
    [pagePath, '/', true],
    [pagePath, '/kurumsal/hakkimizda_2025', true],
    [pagePath, '/a--b', false],
    [pagePath, '/a/', false],
    [pagePath, `/${'a'.repeat(200)}`, false],
  ])('%#: %s', (schema, input, valid) => {
    expect(schema.safeParse(input).success).toBe(valid);
  });

  it('keeps colours in lower case and names the form on error', () => {
    expect(outcome(colour, '#1D4ED8')).toEqual({ value: '#1d4ed8' });
    expect(outcome(colour, '#1d4ed')).toEqual({ error: 'Renk #RRGGBB biçiminde olmalı' });
    expect(outcome(colour, 'red')).toEqual({ error: 'Renk #RRGGBB biçiminde olmalı' });
  });
});

describe('images, buttons and rich text', () => {
  it('fills defaults and keeps only known fields', () => {
    expect(outcome(image, { url: '/a.png', width: 1200, extra: 1 })).toEqual({ value: { url: '/a.png', alt: '', width: 1200 } });
    expect(outcome(image, { url: '/a.png', height: 0 })).toEqual({ error: '1 ile 10000 arasında bir tam sayı olmalı' });
    expect(outcome(button, { label: ' Kayıt ', href: '/on-kayit' })).toEqual({
      value: { label: 'Kayıt', href: '/on-kayit', variant: 'primary', newTab: false },
    });
    expect(outcome(button, { label: '', href: 'javascript:x', variant: 'big' })).toEqual({
      error: 'Bu alan boş bırakılamaz | Geçersiz bağlantı adresi | Geçersiz seçenek',
    });
  });

  it('refuses rich text over the limit whole and cleans the rest without cutting it', () => {
    expect(outcome(richText, 'a'.repeat(60001))).toEqual({ error: 'En fazla 60000 karakter' });
    const long = `<p>${'a'.repeat(59990)}</p>`;
    expect(outcome(richText, long)).toEqual({ value: long });
    // Cleaning that would push the stored text over the limit is refused too: `b` becomes the longer `strong`.
    const bold = `<b>${'x'.repeat(60000 - '<b></b>'.length)}</b>`;
    expect(outcome(richText, bold)).toEqual({ error: 'En fazla 60000 karakter' });
  });
});
