import { describe, expect, it } from 'vitest';
import { normalizeAnchor, normalizePhone, normalizeWhatsapp, parseVideoInput, resolveVideoProvider } from './normalise';

describe('field normalisers', () => {
  it.each([
    ['05001112233', '905001112233'],
    ['5001112233', '905001112233'],
    ['+90 500 111 22 33', '905001112233'],
    ['0090 500 111 22 33', '905001112233'],
    ['1234567890123456789', '123456789012345'],
    ['', ''],
  ])('WhatsApp %j → %j', (typed, stored) => {
    expect(normalizeWhatsapp(typed)).toBe(stored);
  });

  it.each([
    ['+90 (212) 000-00-00', '+902120000000'],
    ['0212 000 00 00', '02120000000'],
    ['12+34', '1234'],
    ['1234567890123456789', '123456789012345'],
  ])('phone %j → %j', (typed, stored) => {
    expect(normalizePhone(typed)).toBe(stored);
  });

  it.each([
    ['Kayıt Dönemi', 'kayit-donemi'],
    ['  ÇOCUK Şenliği!! ', 'cocuk-senligi-'],
    ['2025 Bahar', 'bahar'],
    ['a--b', 'a-b'],
    ['!!!', null],
    ['x'.repeat(60), 'x'.repeat(48)],
  ])('anchor %j → %j', (typed, anchor) => {
    expect(normalizeAnchor(typed)).toBe(anchor);
  });

  it.each([
    ['https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=10', 'dQw4w9WgXcQ'],
    ['youtube.com/embed/dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://youtube.com/shorts/dQw4w9WgXcQ?feature=share', 'dQw4w9WgXcQ'],
    ['https://www.youtube.com/live/dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://youtu.be/dQw4w9WgXcQ?si=x', 'dQw4w9WgXcQ'],
    ['https://vimeo.com/123456789', '123456789'],
    ['https://player.vimeo.com/video/76979871?h=x', '76979871'],
    ['  dQw4w9WgXcQ ', 'dQw4w9WgXcQ'],
    ['https://example.com/watch?v=dQw4w9WgXcQ', 'https://example.com/watch?v=dQw4w9WgXcQ'],
  ])('video %s → %s', (typed, id) => {
    expect(parseVideoInput(typed)).toBe(id);
  });

  it('resolves the provider from the id', () => {
    expect(resolveVideoProvider('123456789', 'youtube')).toBe('vimeo');
    expect(resolveVideoProvider('dQw4w9WgXcQ', 'vimeo')).toBe('youtube');
    expect(resolveVideoProvider('abc', 'vimeo')).toBe('vimeo');
  });
});
