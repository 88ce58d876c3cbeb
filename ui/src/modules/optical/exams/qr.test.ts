import { describe, expect, it } from 'vitest';
import { newUniqueKey, pairingPayload, payloadOfQrText, qrText } from './qr';
import type { SessionUser } from '@/auth/session-record';

const user: SessionUser = { id: 5, company_id: 1, company: { id: 1, company_name: 'Bilge Koleji Kadıköy Şubesi', city: { name: 'İstanbul' } }, name: 'Öğretmen', surname: 'Şahin' };

describe('pairing QR text', () => {
  const payload = pairingPayload(user, 'token_123456789012345678901234', 'sock-1');

  it('escapes the Turkish letters twice: once by hand, once by JSON', () => {
    const text = qrText(payload);
    expect(text).toContain('"name":"\\\\u00d6\\\\u011fretmen"');
    expect(text).toContain('"surname":"\\\\u015eahin"');
    // Nested records too; letters outside the twelve stay as they are.
    expect(text).toContain('Kad\\\\u0131k\\\\u00f6y');
    expect(text).toContain('"\\\\u0130stanbul"');
    expect(text).not.toMatch(/[ğĞıİşŞçÇüÜöÖ]/);
  });

  it('decodes back to the payload as the scanning application reads it', () => {
    expect(payloadOfQrText(qrText(payload))).toEqual(payload);
  });

  it('makes unique keys of "token_" and 24 digits from the random source', () => {
    expect(newUniqueKey()).toMatch(/^token_\d{24}$/);
    // Bytes of 250 and up are skipped, so every digit is equally likely.
    expect(newUniqueKey((b) => b.fill(7).fill(255, 0, 8))).toBe(`token_${'7'.repeat(24)}`);
    expect(newUniqueKey()).not.toBe(newUniqueKey());
  });
});
