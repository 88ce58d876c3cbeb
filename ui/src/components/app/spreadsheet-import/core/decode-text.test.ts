import { describe, expect, it } from 'vitest';
import { decodeTextBytes } from './decode-text';
import { sniffFileKind } from './sniff';

const bytes = (...values: number[]) => new Uint8Array(values);
const utf16 = (text: string, bigEndian: boolean) => {
  const out = [bigEndian ? 0xfe : 0xff, bigEndian ? 0xff : 0xfe];
  for (const unit of Array.from(text, (ch) => ch.charCodeAt(0))) {
    out.push(...(bigEndian ? [unit >> 8, unit & 0xff] : [unit & 0xff, unit >> 8]));
  }
  return new Uint8Array(out);
};

describe('decodeTextBytes', () => {
  it.each([
    ['Windows-1254 bytes', bytes(0xde, 0xfe, 0xdd, 0xfd, 0xd0, 0xf0)],
    ['UTF-8 with a byte-order mark', new Uint8Array([0xef, 0xbb, 0xbf, ...new TextEncoder().encode('ŞşİıĞğ')])],
    ['UTF-8 without one', new TextEncoder().encode('ŞşİıĞğ')],
    ['UTF-16 little-endian', utf16('ŞşİıĞğ', false)],
    ['UTF-16 big-endian', utf16('ŞşİıĞğ', true)],
  ])('reads %s', (_, input) => {
    expect(decodeTextBytes(input)).toBe('ŞşİıĞğ');
  });

  it('falls back to Windows-1254 for a whole file once one sequence is not UTF-8', () => {
    const text = new Uint8Array([...new TextEncoder().encode('Ad;Soyad\n'), 0xc7, 0x69, 0xf0, 0x64, 0x65, 0x6d]);
    expect(decodeTextBytes(text)).toBe('Ad;Soyad\nÇiğdem');
  });
});

describe('sniffFileKind', () => {
  it.each([
    [bytes(0x50, 0x4b, 0x03, 0x04, 0x14), 'zip'],
    [bytes(0xd0, 0xcf, 0x11, 0xe0, 0xa1), 'compound'],
    [bytes(0x50, 0x4b, 0x05, 0x06), 'text'],
    [new TextEncoder().encode('ID;Ad'), 'text'],
    [bytes(), 'text'],
  ])('%o is %s', (input, kind) => {
    expect(sniffFileKind(input)).toBe(kind);
  });
});
