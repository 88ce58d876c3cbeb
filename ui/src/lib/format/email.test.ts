import { describe, expect, it } from 'vitest';
import { isEmailAddress } from './email';

// The same table as the service's check, so that both sides refuse alike.
describe('isEmailAddress', () => {
  it.each([
    ['ali@ornek.com', true], ['a.b+c@x.y.com.tr', true], ['ALI@ORNEK.COM', true], ["o'brien+okul@ornek.org", true],
    ['"a b"@ornek.com', true], ['"a@b\\"c"@ornek.com', true], ['ğüş@örnek.com', true], ['a@b.co', true],
    ['a@x_y~z.com', true], ['a@b.c', true],
    ['a@b.c1', false], ['ayse@kurum.c0m1', false], ['ayse@kurum.c-om', false], ['a..b@ornek.com', false],
    ['.a@ornek.com', false], ['a.@ornek.com', false], ['ali@ornek', false], ['ali@ornek..com', false],
    ['ali@ornek.com.', false], ['ayse@-kurum.com', false], ['ayse@kurum-.com', false], ['ayse@@kurum.com', false],
    ['ali ornek.com', false], ['ali @ornek.com', false], ['@ornek.com', false], ['"a\nb"@ornek.com', false],
    ['"ab@ornek.com', false],
  ])('%j → %s', (text, ok) => {
    expect(isEmailAddress(text)).toBe(ok);
  });
});
