// The mobile scanner's pairing payload and the text of its QR code.
import type { SessionUser } from '@/auth/session-record';

export interface PairingPayload {
  company: unknown;
  name: string;
  surname: string;
  company_id: unknown;
  uniqueKey: string;
  webQrSocketId: string;
}

const TURKISH = /[ğĞıİşŞçÇüÜöÖ]/g;
const ESCAPED = /\\u([0-9a-f]{4})/g;

function mapTexts(value: unknown, map: (text: string) => string): unknown {
  if (typeof value === 'string') return map(value);
  if (Array.isArray(value)) return value.map((item) => mapTexts(item, map));
  if (typeof value === 'object' && value !== null) {
    return Object.fromEntries(Object.entries(value).map(([key, inner]) => [key, mapTexts(inner, map)]));
  }
  return value;
}

/**
 * Two stages, as the scanning application reads it: each Turkish letter of every text becomes backslash, "u" and its
 * code in four lower-case hex digits; then JSON, which escapes those backslashes again.
 */
export const qrText = (payload: PairingPayload): string =>
  JSON.stringify(mapTexts(payload, (text) => text.replace(TURKISH, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`)));

/** What the scanning application does with the text: JSON, then the letters' escapes undone. */
export const payloadOfQrText = (text: string): PairingPayload =>
  mapTexts(JSON.parse(text), (s) => s.replace(ESCAPED, (_, hex: string) => String.fromCharCode(parseInt(hex, 16)))) as PairingPayload;

/** "token_" and 24 digits from the cryptographic source: another panel cannot guess it. */
export function newUniqueKey(random: (bytes: Uint8Array<ArrayBuffer>) => Uint8Array = (b) => crypto.getRandomValues(b)): string {
  let digits = '';
  while (digits.length < 24) {
    for (const byte of random(new Uint8Array(32))) {
      // Bytes from 250 up would favour the low digits.
      if (byte < 250 && digits.length < 24) digits += String(byte % 10);
    }
  }
  return `token_${digits}`;
}

export function pairingPayload(user: SessionUser, uniqueKey: string, socketId: string): PairingPayload {
  return {
    company: user.company,
    name: user.name ?? '',
    surname: user.surname ?? '',
    company_id: user.company_id,
    uniqueKey,
    webQrSocketId: socketId,
  };
}
