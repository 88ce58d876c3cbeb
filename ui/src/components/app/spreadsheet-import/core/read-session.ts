import { ReadFailure, readFailureOf, UNREADABLE_FILE_MESSAGE } from './read-failure';
import type { ReadProgress, WorkerReply, WorkerRequest } from './read-protocol';
import type { ParsedBook, ReadSettings, SheetSummary } from './workbook';

export type ProgressListener = (progress: ReadProgress) => void;

/** An opened spreadsheet. Sheet rows are converted once each, off the window's thread when a worker can run. */
export interface SpreadsheetFile {
  readonly sheetNames: string[];
  sheet(name: string): SheetSummary | undefined;
  rows(name: string, onProgress?: ProgressListener): Promise<string[][]>;
  /** Frees the parsed workbook; later `rows` calls reject. */
  close(): void;
}

export interface OpenOptions {
  onProgress?: ProgressListener;
  signal?: AbortSignal;
  /** Starts the parsing worker; null when workers cannot run here. */
  createWorker?: () => Worker | null;
}

function abortError(): DOMException {
  return new DOMException('Okuma iptal edildi', 'AbortError');
}

/** The file as callers see it: rows of each sheet are asked for once and then shared. */
function fileOf(sheets: SheetSummary[], convert: SpreadsheetFile['rows'], close: () => void): SpreadsheetFile {
  const byName = new Map(sheets.map((sheet) => [sheet.name, sheet]));
  const converted = new Map<string, Promise<string[][]>>();
  return {
    sheetNames: sheets.map((sheet) => sheet.name),
    sheet: (name) => byName.get(name),
    rows(name, onProgress) {
      let rows = converted.get(name);
      if (!rows) {
        rows = convert(name, onProgress);
        converted.set(name, rows);
        rows.catch(() => converted.delete(name));
      }
      return rows;
    },
    close() {
      converted.clear();
      close();
    },
  };
}

// The parser is loaded on first use and kept; a failed load is tried again next time.
let parserModule: Promise<typeof import('./workbook')> | null = null;
function loadParser() {
  parserModule ??= import('./workbook').catch((error: unknown) => {
    parserModule = null;
    throw error;
  });
  return parserModule;
}

const nextTurn = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

/** Opens a spreadsheet file; aborting discards the read, or closes the file once it is open. */
export function openSpreadsheet(file: Blob, settings: ReadSettings, options: OpenOptions = {}) {
  const worker = (options.createWorker ?? startReadWorker)();
  return worker ? openInWorker(worker, file, settings, options) : openInThread(file, settings, options);
}

function startReadWorker(): Worker | null {
  if (typeof Worker === 'undefined') return null;
  try {
    return new Worker(new URL('./read.worker.ts', import.meta.url), { type: 'module', name: 'spreadsheet-read' });
  } catch {
    return null;
  }
}

/** Parses on this thread, giving the event loop a turn between slices of rows. */
export async function openInThread(file: Blob, settings: ReadSettings, options: OpenOptions = {}) {
  const { onProgress, signal } = options;
  onProgress?.({ stage: 'loading' });
  const bytes = new Uint8Array(await file.arrayBuffer());
  if (signal?.aborted) throw abortError();
  const { parseSpreadsheet } = await loadParser().catch((error: unknown) => {
    throw readFailureOf(error);
  });
  onProgress?.({ stage: 'parsing' });
  await nextTurn();
  if (signal?.aborted) throw abortError();
  let book: ParsedBook | null = parseSpreadsheet(bytes, settings);
  const rows: SpreadsheetFile['rows'] = (name, listener) => {
    if (!book) return Promise.reject(readFailureOf(new Error('closed')));
    return book.rows(name, async (done, total) => {
      listener?.({ stage: 'rows', done, total });
      if (done < total) await nextTurn();
    });
  };
  const close = () => {
    book = null;
  };
  signal?.addEventListener('abort', close, { once: true });
  return fileOf(book.sheets, rows, close);
}

/** Parses in a worker; the worker keeps the workbook until the file is closed. */
export function openInWorker(worker: Worker, file: Blob, settings: ReadSettings, options: OpenOptions = {}) {
  const { onProgress, signal } = options;
  return new Promise<SpreadsheetFile>((resolve, reject) => {
    let opened = false;
    let ready = false;
    let ended = false;
    let nextId = 1;
    const pending = new Map<number, { resolve: (rows: string[][]) => void; reject: (e: unknown) => void; onProgress?: ProgressListener }>();
    const post = (request: WorkerRequest) => worker.postMessage(request);
    const stop = (error: unknown) => {
      ended = true;
      worker.terminate();
      signal?.removeEventListener('abort', onAbort);
      for (const call of pending.values()) call.reject(error);
      pending.clear();
      if (!opened) reject(error);
    };
    const onAbort = () => stop(abortError());
    signal?.addEventListener('abort', onAbort, { once: true });
    worker.addEventListener('error', (event) => {
      event.preventDefault();
      // A worker that never started (blocked or unsupported) is no fault of the file: parse here instead.
      if (!ready && !opened) {
        worker.terminate();
        signal?.removeEventListener('abort', onAbort);
        openInThread(file, settings, options).then(resolve, reject);
        return;
      }
      stop(new ReadFailure('unreadable', UNREADABLE_FILE_MESSAGE));
    });
    worker.addEventListener('message', (event: MessageEvent<WorkerReply>) => {
      const reply = event.data;
      switch (reply.type) {
        case 'ready':
          ready = true;
          post({ type: 'open', file, settings });
          return;
        case 'progress':
          if (reply.id === undefined) onProgress?.(reply.progress);
          else pending.get(reply.id)?.onProgress?.(reply.progress);
          return;
        case 'opened': {
          opened = true;
          const rows: SpreadsheetFile['rows'] = (sheet, listener) =>
            new Promise((resolveRows, rejectRows) => {
              if (ended) {
                rejectRows(readFailureOf(new Error('closed')));
                return;
              }
              const id = nextId++;
              pending.set(id, { resolve: resolveRows, reject: rejectRows, onProgress: listener });
              post({ type: 'rows', id, sheet });
            });
          resolve(fileOf(reply.sheets, rows, () => stop(readFailureOf(new Error('closed')))));
          return;
        }
        case 'rows':
          pending.get(reply.id)?.resolve(reply.rows);
          pending.delete(reply.id);
          return;
        case 'failed': {
          const failure = new ReadFailure(reply.kind, reply.message);
          if (reply.id === undefined) stop(failure);
          else {
            pending.get(reply.id)?.reject(failure);
            pending.delete(reply.id);
          }
        }
      }
    });
  });
}
