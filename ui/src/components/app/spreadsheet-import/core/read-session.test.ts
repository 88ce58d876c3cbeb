import { describe, expect, it } from 'vitest';
import { openInThread, openSpreadsheet } from './read-session';
import type { ReadProgress, WorkerReply, WorkerRequest } from './read-protocol';
import { fileOf, workbookBytes } from './testing/fixtures';
import { createWorkerHandler } from './worker-handler';

const settings = { dateFormat: 'yyyy-mm-dd', parseRaw: true };
const bigSheet = (n: number) => [['No', 'Ad'], ...Array.from({ length: n }, (_, i) => [i, `Ad ${i}`])];

/**
 * Stands in for the browser's worker (this runner has none): the real handler answers, messages cross a
 * structured clone and arrive on later turns, as between threads.
 */
class LoopbackWorker extends EventTarget {
  terminated = false;
  private readonly handle = createWorkerHandler((reply) => this.deliver(reply));
  constructor(private readonly failToStart = false) {
    super();
    setTimeout(() => {
      if (this.failToStart) this.dispatchEvent(Object.assign(new Event('error', { cancelable: true }), { message: 'blocked' }));
      else this.deliver({ type: 'ready' });
    }, 0);
  }
  postMessage(request: WorkerRequest) {
    if (this.terminated) return;
    const copy = structuredClone(request);
    setTimeout(() => void this.handle(copy), 0);
  }
  terminate() {
    this.terminated = true;
  }
  private deliver(reply: WorkerReply) {
    const copy = structuredClone(reply);
    setTimeout(() => {
      if (!this.terminated) this.dispatchEvent(new MessageEvent('message', { data: copy }));
    }, 0);
  }
}

const xlsxFile = (rows: number) => fileOf(workbookBytes({ Birinci: bigSheet(rows), İkinci: [['x']] }), 'liste.xlsx');

describe.each([
  ['on this thread', () => null],
  ['in a worker', () => new LoopbackWorker() as unknown as Worker],
])('opening a spreadsheet %s', (_, createWorker) => {
  it('lists the sheets, converts rows on request and reports progress by stage', async () => {
    const progress: ReadProgress[] = [];
    const file = await openSpreadsheet(xlsxFile(1200), settings, { createWorker, onProgress: (p) => progress.push(p) });
    expect(progress.map((p) => p.stage)).toEqual(['loading', 'parsing']);
    expect(file.sheetNames).toEqual(['Birinci', 'İkinci']);
    expect(file.sheet('Birinci')).toEqual({ name: 'Birinci', usedRowSpan: 1200 });
    const rowProgress: ReadProgress[] = [];
    const rows = await file.rows('Birinci', (p) => rowProgress.push(p));
    expect(rows).toHaveLength(1201);
    expect(rows[1200]).toEqual(['1199', 'Ad 1199']);
    expect(rowProgress).toEqual([
      { stage: 'rows', done: 500, total: 1201 },
      { stage: 'rows', done: 1000, total: 1201 },
      { stage: 'rows', done: 1201, total: 1201 },
    ]);
    expect(await file.rows('Birinci')).toBe(rows);
    expect(await file.rows('İkinci')).toEqual([['x']]);
    file.close();
    await expect(file.rows('İkinci')).rejects.toMatchObject({ kind: 'unreadable' });
  });

  it('refuses a file it cannot read with the user’s message', async () => {
    const broken = fileOf(new Uint8Array([0x50, 0x4b, 0x03, 0x04, 9, 9, 9]), 'bozuk.xlsx');
    await expect(openSpreadsheet(broken, settings, { createWorker })).rejects.toMatchObject({
      kind: 'unreadable',
      message: 'Dosya okunamadı. Dosyanın bozuk olmadığından emin olun.',
    });
  });

  it('drops a read that was given up', async () => {
    const controller = new AbortController();
    const opening = openSpreadsheet(xlsxFile(10), settings, { createWorker, signal: controller.signal });
    controller.abort();
    await expect(opening).rejects.toMatchObject({ name: 'AbortError' });
  });
});

describe('worker start-up', () => {
  it('parses on this thread when the worker cannot start', async () => {
    const worker = new LoopbackWorker(true);
    const file = await openSpreadsheet(xlsxFile(3), settings, { createWorker: () => worker as unknown as Worker });
    expect(worker.terminated).toBe(true);
    expect(await file.rows('Birinci')).toHaveLength(4);
  });

  it('gives the event loop turns while converting on this thread', async () => {
    const file = await openInThread(xlsxFile(2000), settings);
    let turns = 0;
    const ticker = setInterval(() => turns++, 0);
    await file.rows('Birinci');
    clearInterval(ticker);
    expect(turns).toBeGreaterThan(0);
  });
});
