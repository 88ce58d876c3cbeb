import { describe, expect, it } from 'vitest';
import { letterheadOf } from './letterhead';
import { printPageStyle } from './page-style';

describe('letterheadOf', () => {
  it.each([
    ['no company gives no letterhead', null, null],
    ['a company that is not a record gives none', 'Okul', null],
    ['all three fields', { company_name: 'Işık Koleji', company_logo: '/l.png', stamp: '/s.png' }, { name: 'Işık Koleji', logo: '/l.png', stamp: '/s.png' }],
    ['blank addresses count as missing', { company_name: 'Işık', company_logo: '  ', stamp: '' }, { name: 'Işık' }],
    ['non-text addresses count as missing', { company_name: 'Işık', company_logo: 5, stamp: null }, { name: 'Işık' }],
    ['a missing name is empty', { company_logo: '/l.png' }, { name: '', logo: '/l.png' }],
  ])('%s', (_name, company, expected) => {
    expect(letterheadOf(company)).toEqual(expected);
  });
});

describe('printPageStyle', () => {
  it.each([
    [{}, 'size: auto; margin: 0mm;'],
    [{ marginMm: -5 }, 'size: auto; margin: 0mm;'],
    [{ marginMm: Number.NaN }, 'size: auto; margin: 0mm;'],
    [{ marginMm: 12.5, landscape: true }, 'size: A4 landscape; margin: 12.5mm;'],
  ])('page rule for %j', (options, rule) => {
    expect(printPageStyle(options)).toContain(`@page { ${rule} }`);
  });

  it('makes the printed page white, full height and colour-exact, all important', () => {
    const style = printPageStyle();
    const printRule = style.slice(style.indexOf('@media print'));
    for (const declaration of [
      'height: auto !important',
      'background: #fff !important',
      '-webkit-print-color-adjust: exact !important',
      'print-color-adjust: exact !important',
    ]) {
      expect(printRule).toContain(declaration);
    }
    expect(printRule).toContain('html, body {');
  });
});
