// Scoring a whole exam against the least any scorer must do: read every result key once.
import { scoreSheet } from './score-sheet';
import { blocksOf, marksOf, recordOf, rowsOf } from './testing';
import type { ExamResultRecord } from './records';

const LESSONS = { turkce: 20, matematik: 20, fenbilimleri: 20, dinkulturu: 10, ingilizce: 10, sosyalbilgiler: 10 };
const OPTIONS = 'ABCDE';

/** Deterministic records: 90 questions, keys for booklets A and B, no booklet read (so every sheet is a best match). */
export function benchmarkRecords(count: number): ExamResultRecord[] {
  let state = 7;
  const next = () => (state = (state * 48271) % 2147483647);
  const answers = (n: number) => Array.from({ length: n }, () => OPTIONS[next() % 5]!).join('');
  const blocks = blocksOf(LESSONS);
  const key = Object.entries(LESSONS).flatMap(([prefix, n]) => [...rowsOf('A', prefix, answers(n)), ...rowsOf('B', prefix, answers(n))]);
  return Array.from({ length: count }, (_, i) => {
    const result = Object.assign(
      { kitapcik1: '', tc1: String(i % 10) },
      ...Object.entries(LESSONS).map(([prefix, n]) => marksOf(prefix, [...answers(n)].map((c) => (next() % 9 === 0 ? '_' : next() % 31 === 0 ? 'AB' : c)))),
    );
    // Each record carries its own copy of the key, as records arrive from the service.
    return recordOf({ blocks, key: structuredClone(key), result });
  });
}

/** Reads every result key once and counts the non-blank ones. */
export function plainPass(records: readonly ExamResultRecord[]): number {
  let marked = 0;
  for (const record of records) {
    const result = record.result as Record<string, unknown>;
    for (const key of Object.keys(result)) if (result[key] !== '') marked += 1;
  }
  return marked;
}

export function scoreAll(records: readonly ExamResultRecord[]): number {
  let net = 0;
  for (const record of records) net += scoreSheet(record).totalNet;
  return net;
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

function timeIt(run: () => number, rounds: number): number {
  run();
  const times: number[] = [];
  for (let i = 0; i < rounds; i += 1) {
    const start = performance.now();
    run();
    times.push(performance.now() - start);
  }
  return median(times);
}

export function runBenchmark(count = 10_000, rounds = 7): string {
  const records = benchmarkRecords(count);
  const baseline = timeIt(() => plainPass(records), rounds);
  const scored = timeIt(() => scoreAll(records), rounds);
  return [
    `records ${count}, 90 questions, booklets A and B, best match; median of ${rounds} rounds`,
    `plain pass over every result key   ${baseline.toFixed(1)} ms`,
    `scoreSheet of every record         ${scored.toFixed(1)} ms  (${(scored / count * 1000).toFixed(1)} µs per record)`,
    `ratio scoring / plain pass         ${(scored / baseline).toFixed(1)}`,
  ].join('\n');
}
