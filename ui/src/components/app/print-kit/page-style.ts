export interface PageStyleOptions {
  landscape?: boolean;
  /** Page margin in millimetres; negative or non-numeric values print without a margin. */
  marginMm?: number;
}

/** The page rules handed to the printer with every kit document. */
export function printPageStyle({ landscape = false, marginMm = 0 }: PageStyleOptions = {}): string {
  const margin = Number.isFinite(marginMm) && marginMm > 0 ? marginMm : 0;
  return [
    `@page { size: ${landscape ? 'A4 landscape' : 'auto'}; margin: ${margin}mm; }`,
    '@media print {',
    '  html, body {',
    '    height: auto !important;',
    '    background: #fff !important;',
    '    -webkit-print-color-adjust: exact !important;',
    '    print-color-adjust: exact !important;',
    '  }',
    '}',
  ].join('\n');
}
