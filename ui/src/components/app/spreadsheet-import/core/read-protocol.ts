import type { ReadFailure } from './read-failure';
import type { ReadSettings, SheetSummary } from './workbook';

/** How far a read has come: the file's bytes, the parse as a whole, then the rows of a sheet. */
export type ReadProgress =
  | { stage: 'loading' }
  | { stage: 'parsing' }
  | { stage: 'rows'; done: number; total: number };

export type WorkerRequest =
  | { type: 'open'; file: Blob; settings: ReadSettings }
  | { type: 'rows'; id: number; sheet: string };

export type WorkerReply =
  | { type: 'ready' }
  | { type: 'progress'; id?: number; progress: ReadProgress }
  | { type: 'opened'; sheets: SheetSummary[] }
  | { type: 'rows'; id: number; rows: string[][] }
  | { type: 'failed'; id?: number; kind: ReadFailure['kind']; message: string };
