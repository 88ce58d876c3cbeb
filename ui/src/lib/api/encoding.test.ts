import { describe, expect, it } from 'vitest';
import { apiPath } from './api-path';
import { serializeQuery } from './serialize-query';

describe('serializeQuery', () => {
  it('encodes the services’ way', () => {
    expect(
      serializeQuery({
        search: 'Ali Veli',
        ids: [1, 2],
        from: new Date(Date.UTC(2024, 0, 5)),
        filter: { a: 1 },
        empty: null,
        missing: undefined,
      }),
    ).toBe('search=Ali+Veli&ids[]=1&ids[]=2&from=2024-01-05T00:00:00.000Z&filter=%7B%22a%22:1%7D');
  });

  it.each([
    [{ tags: [] }, ''],
    [{ q: 'a&b' }, 'q=a%26b'],
    [{ t: 'x:y,z' }, 't=x:y,z'],
    [{ price: '$5', flag: true, n: 0 }, 'price=$5&flag=true&n=0'],
    [{ 'şube adı': 'Çankaya' }, '%C5%9Fube+ad%C4%B1=%C3%87ankaya'],
    [undefined, ''],
  ])('%o → %s', (params, expected) => {
    expect(serializeQuery(params)).toBe(expected);
  });

  it('returns ready-made parameters in their own text form', () => {
    expect(serializeQuery(new URLSearchParams([['a', 'b c']]))).toBe('a=b+c');
  });
});

describe('apiPath', () => {
  it('fills and encodes placeholders', () => {
    expect(apiPath('/students/:id/notes', { id: 42 })).toBe('/students/42/notes');
    expect(apiPath('/files/:name/:_v2', { name: 'a/b ç', _v2: 'x' })).toBe('/files/a%2Fb%20%C3%A7/x');
  });

  it.each([
    ['an empty text', { id: '' }],
    ['a number that is not finite', { id: Number.NaN }],
    ['a missing value', {}],
    ['an inherited value', Object.create({ id: 1 }) as Record<string, unknown>],
    ['another type', { id: true }],
  ])('fails for %s', (_, values) => {
    expect(() => apiPath('/x/:id', values)).toThrow("apiPath: '/x/:id' yolu için ':id' parametresi eksik ya da geçersiz.");
  });
});
