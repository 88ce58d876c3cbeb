const SEPARATORS = [',', ';', '\t'] as const;

/** The separator used most often outside quotes on the first line; Excel's `sep=` line wins when present. */
function detectSeparator(text: string): { separator: string; start: number } {
  const declared = /^sep=(.)(\r\n|\r|\n|$)/.exec(text);
  if (declared) return { separator: declared[1]!, start: declared[0].length };
  const counts = new Map<string, number>();
  let quoted = false;
  for (let i = 0; i < text.length; i++) {
    const ch = text[i]!;
    if (ch === '"') quoted = !quoted;
    else if (!quoted && (ch === '\n' || ch === '\r')) break;
    else if (!quoted && (SEPARATORS as readonly string[]).includes(ch)) counts.set(ch, (counts.get(ch) ?? 0) + 1);
  }
  let separator: string = ',';
  for (const candidate of SEPARATORS) {
    if ((counts.get(candidate) ?? 0) > (counts.get(separator) ?? 0)) separator = candidate;
  }
  return { separator, start: 0 };
}

/**
 * Splits CSV text into rows of cell texts, values kept exactly as written. Quoted fields may hold separators,
 * line breaks and doubled quotes. Every cell stays text, whatever it looks like.
 */
export function parseCsv(text: string): string[][] {
  const { separator, start } = detectSeparator(text);
  const rows: string[][] = [];
  let row: string[] = [];
  let cell = '';
  let i = start;
  let atCellStart = true;
  const endCell = () => {
    row.push(cell);
    cell = '';
    atCellStart = true;
  };
  const endRow = () => {
    endCell();
    rows.push(row);
    row = [];
  };
  while (i < text.length) {
    const ch = text[i]!;
    if (atCellStart && ch === '"') {
      i++;
      for (;;) {
        const close = text.indexOf('"', i);
        if (close < 0) {
          cell += text.slice(i);
          i = text.length;
          break;
        }
        cell += text.slice(i, close);
        if (text[close + 1] === '"') {
          cell += '"';
          i = close + 2;
        } else {
          i = close + 1;
          break;
        }
      }
      atCellStart = false;
      continue;
    }
    atCellStart = false;
    if (ch === separator) endCell();
    else if (ch === '\n') endRow();
    else if (ch === '\r') {
      endRow();
      if (text[i + 1] === '\n') i++;
    } else cell += ch;
    i++;
  }
  if (!atCellStart || cell !== '' || row.length > 0) endRow();
  return rows;
}
