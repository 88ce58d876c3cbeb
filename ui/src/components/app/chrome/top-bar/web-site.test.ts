import { describe, expect, it } from 'vitest';
import { normalizeWebSite } from './web-site';

describe('normalizeWebSite', () => {
  it.each([
    ['https://bilgekoleji.k12.tr', 'https://bilgekoleji.k12.tr'],
    ['  http://Okul.Test/giris ', 'http://Okul.Test/giris'],
    ['bilgekoleji.k12.tr', 'https://bilgekoleji.k12.tr/'],
    ['www.okul.test/hakkimizda', 'https://www.okul.test/hakkimizda'],
    ['localhost:8080', 'https://localhost:8080/'],
    ['okul.test:8443/panel', 'https://okul.test:8443/panel'],
    ['javascript:alert(1)', null],
    ['JavaScript://okul.test/%0aalert(1)', null],
    ['data:text/html,<b>x</b>', null],
    ['mailto:bilgi@okul.test', null],
    ['file:///etc/passwd', null],
    ['okul', null],
    ['okul test.com', null],
    ['', null],
    ['   ', null],
    ['https://', null],
    [null, null],
    [42, null],
  ])('%j gives %j', (raw, expected) => expect(normalizeWebSite(raw)).toBe(expected));
});
