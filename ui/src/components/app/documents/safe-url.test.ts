import { describe, expect, it } from 'vitest';
import { safeDocumentUrl } from './safe-url';

describe('safeDocumentUrl', () => {
  it.each([
    ['http://127.0.0.1:8787/uploads/a.pdf', 'http://127.0.0.1:8787/uploads/a.pdf'],
    ['https://ornek.test/b.docx', 'https://ornek.test/b.docx'],
    ['javascript:alert(1)', null],
    ['file:///etc/passwd', null],
    ['/uploads/a.pdf', null],
    [null, null],
  ])('%s', (address, expected) => {
    expect(safeDocumentUrl(address)).toBe(expected);
  });
});
