// A page for the browser test of the reader: real worker, real time zone, the window's responsiveness.
import { openInThread, openSpreadsheet } from '../read-session';
import { DEFAULT_IMPORT_SETTINGS } from '../types';
import { dateCell, serialOf, workbookBytes } from './fixtures';

export interface WorkerCheckReport {
  /** The page's own zone, as minutes behind UTC on 1 January 2024. */
  zoneOffset: number;
  workersStarted: number;
  stages: string[];
  rowCount: number;
  firstRows: string[][];
  lastRow: string[] | undefined;
  /** Longest gap between timer ticks of the window while reading, and the whole read, in ms. */
  inWorker: { longestStall: number; total: number };
  inThread: { longestStall: number; total: number };
}

async function timed(run: () => Promise<void>) {
  let last = performance.now();
  let longestStall = 0;
  const timer = setInterval(() => {
    const now = performance.now();
    longestStall = Math.max(longestStall, now - last);
    last = now;
  }, 4);
  const started = performance.now();
  await run();
  const total = performance.now() - started;
  clearInterval(timer);
  longestStall = Math.max(longestStall, performance.now() - last);
  return { longestStall: Math.round(longestStall), total: Math.round(total) };
}

async function workerCheck(dataRows: number): Promise<WorkerCheckReport> {
  let workersStarted = 0;
  const NativeWorker = globalThis.Worker;
  globalThis.Worker = class extends NativeWorker {
    constructor(url: string | URL, options?: WorkerOptions) {
      super(url, options);
      workersStarted++;
    }
  };
  const sheet = [
    ['No', 'Ad', 'Kayıt'],
    [0, 'Şule', dateCell(serialOf(2024, 3, 5, 14, 30, 15))],
    [1, 'Ömer', dateCell(serialOf(2024, 3, 5))],
    ...Array.from({ length: dataRows - 2 }, (_, i) => [i + 2, `Öğrenci ${i + 2}`, '']),
  ];
  const file = new File([workbookBytes({ Liste: sheet, Diğer: [['x']] }) as BlobPart], 'liste.xlsx');
  const settings = DEFAULT_IMPORT_SETTINGS;
  const stages: string[] = [];
  let rows: string[][] = [];
  const inWorker = await timed(async () => {
    const opened = await openSpreadsheet(file, settings, { onProgress: (p) => stages.push(p.stage) });
    rows = await opened.rows('Liste', (p) => stages.push(p.stage === 'rows' ? `rows ${p.done}/${p.total}` : p.stage));
    opened.close();
  });
  globalThis.Worker = NativeWorker;
  const inThread = await timed(async () => {
    const opened = await openInThread(file, settings);
    await opened.rows('Liste');
    opened.close();
  });
  const zoneOffset = new Date(2024, 0, 1).getTimezoneOffset();
  return { zoneOffset, workersStarted, stages, rowCount: rows.length, firstRows: rows.slice(0, 3), lastRow: rows.at(-1), inWorker, inThread };
}

Object.assign(window, { workerCheck });
