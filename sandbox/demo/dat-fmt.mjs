// Builds DAT/FMT pairs as an optical reader writes them; run as a script it writes the demo files beside it.
//   node sandbox/demo/dat-fmt.mjs
import { writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

/** The demo reader's columns: [name, start (from 1), length, option letters]. */
export const LGS_COLUMNS = [
  ['öğrenci no', 1, 6, ''], ['adı soyadı', 7, 20, ''], ['kitapçık türü', 27, 12, ''],
  ['türkçe', 39, 20, 'ABCD'], ['matematik', 59, 20, 'ABCD'], ['fen bilimleri', 79, 20, 'ABCD'],
  ['din kültürü', 99, 10, 'ABCD'], ['sosyal bilgiler', 109, 10, 'ABCD'], ['ingilizce', 119, 10, 'ABCD'],
];

export const fmtText = (columns) =>
  `# ad;başlangıç;uzunluk;şıklar — bir satır bir sütun\n${columns.map((c) => `${c.join(';')}\n`).join('')}`;

/** One sheet: every value padded to its column, the line's trailing spaces dropped as editors do. */
export const datLine = (columns, values) =>
  columns.map(([name, , length]) => String(values[name] ?? '').padEnd(length).slice(0, length)).join('').trimEnd();

// Windows-1254 is Latin-1 but for these six letters.
const CP1254 = { Ğ: 0xd0, İ: 0xdd, Ş: 0xde, ğ: 0xf0, ı: 0xfd, ş: 0xfe };
export function windows1254(text) {
  return Buffer.from([...text].map((c) => CP1254[c] ?? (c.codePointAt(0) < 0x100 ? c.codePointAt(0) : 0x3f)));
}

/** A small generator with a fixed seed, so the files come out the same every time. */
function draw(seed) {
  let state = seed;
  return () => (state = (state * 48271) % 2147483647) / 2147483647;
}

export function demoSheets(seed = 2026) {
  const next = draw(seed);
  const lessons = LGS_COLUMNS.filter(([, , , letters]) => letters);
  const keyA = Object.fromEntries(lessons.map(([name, , length]) => [name, Array.from({ length }, () => 'ABCD'[Math.floor(next() * 4)]).join('')]));
  const keyB = Object.fromEntries(Object.entries(keyA).map(([name, answers]) => [name, [...answers].reverse().join('')]));
  const students = [['1001', 'AYŞE YILMAZ', 'A'], ['1002', 'MEHMET ÖZTÜRK', 'B'], ['1003', 'ZEYNEP ŞAHİN', 'A'], ['1004', 'EMRE ÇELİK', ''], ['1005', 'IŞIL DOĞAN', 'B'], ['1006', 'GÜL İNCE', 'A']];
  // Most answers right, some left blank, the rest wrong.
  const sheets = students.map(([no, name, booklet]) => {
    const key = booklet === 'B' ? keyB : keyA;
    const marks = Object.fromEntries(Object.entries(key).map(([lesson, answers]) => [lesson, [...answers].map((right) => {
      const roll = next();
      return roll < 0.65 ? right : roll < 0.75 ? ' ' : 'ABCD'.replace(right, '')[Math.floor(next() * 3)];
    }).join('')]));
    return { 'öğrenci no': no, 'adı soyadı': name, 'kitapçık türü': booklet, ...marks };
  });
  return { keys: [{ 'kitapçık türü': 'A', ...keyA }, { 'kitapçık türü': 'B', ...keyB }], sheets };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const here = (name) => fileURLToPath(new URL(name, import.meta.url));
  const { keys, sheets } = demoSheets();
  const lines = (rows) => rows.map((row) => datLine(LGS_COLUMNS, row));
  writeFileSync(here('lgs-aralik.fmt'), fmtText(LGS_COLUMNS));
  writeFileSync(here('lgs-aralik.dat'), `${lines([...keys, ...sheets]).join('\n')}\n`);
  writeFileSync(here('lgs-aralik-anahtarsiz.dat'), windows1254(`${lines(sheets).join('\r\n')}\r\n`));
}
