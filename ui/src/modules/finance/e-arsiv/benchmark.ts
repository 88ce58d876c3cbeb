// The page's client search over a year's listing, against a plain pass over names already lower-cased.
import { searchInvoices } from './rules';
import type { GibInvoice } from './types';

const NAMES = ['Moda Kırtasiye Ltd. Şti.', 'İSTANBUL Servis A.Ş.', 'Kemal Aydın', 'Işık Yayıncılık', 'Anadolu Temizlik'];

function timed(rounds: number, run: () => number): { msPerRound: number; hits: number } {
  let hits = 0;
  const start = performance.now();
  for (let i = 0; i < rounds; i++) hits += run();
  return { msPerRound: (performance.now() - start) / rounds, hits };
}

export function runBenchmark(count = 5000, rounds = 400): string {
  const rows: GibInvoice[] = Array.from({ length: count }, (_, i) => ({
    uuid: `u-${i}`,
    titleOrFullName: `${NAMES[i % NAMES.length]} ${i}`,
    approvalStatus: i % 3 ? 'Onaylandı' : 'Onaylanmadı',
  }));
  const lowered = rows.map((row) => (row.titleOrFullName ?? '').toLowerCase());
  const queries = ['istanbul', 'kırtasiye', ' KEMAL ', 'zzz', 'ş'];
  const first = timed(1, () => searchInvoices(rows, queries[0]!).length); // lower-cases the listing's names once
  const baseline = timed(rounds, () => lowered.filter((name) => name.includes(queries[0]!)).length);
  const search = timed(rounds * queries.length, () => searchInvoices(rows, queries[Math.floor(Math.random() * queries.length)]!).length);
  const ratio = search.msPerRound / baseline.msPerRound;
  return [
    `e-Arşiv client search over ${count} rows (${rounds} rounds)`,
    `baseline (plain includes over pre-lowered names): ${baseline.msPerRound.toFixed(3)} ms`,
    `searchInvoices, first query of a listing (names lower-cased in tr-TR): ${first.msPerRound.toFixed(3)} ms`,
    `searchInvoices, each later keystroke: ${search.msPerRound.toFixed(3)} ms per query`,
    `ratio to baseline: ${ratio.toFixed(2)}`,
  ].join('\n');
}
