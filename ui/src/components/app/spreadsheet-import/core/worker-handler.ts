import { readFailureOf } from './read-failure';
import type { WorkerReply, WorkerRequest } from './read-protocol';
import { parseSpreadsheet, type ParsedBook } from './workbook';

/** The worker's side of a read: one file per worker, kept until the worker is ended. */
export function createWorkerHandler(reply: (message: WorkerReply) => void) {
  let book: ParsedBook | null = null;
  const fail = (error: unknown, id?: number) => {
    const failure = readFailureOf(error);
    reply({ type: 'failed', id, kind: failure.kind, message: failure.message });
  };
  return async (request: WorkerRequest): Promise<void> => {
    if (request.type === 'open') {
      try {
        reply({ type: 'progress', progress: { stage: 'loading' } });
        const bytes = new Uint8Array(await request.file.arrayBuffer());
        reply({ type: 'progress', progress: { stage: 'parsing' } });
        book = parseSpreadsheet(bytes, request.settings);
        reply({ type: 'opened', sheets: book.sheets });
      } catch (error) {
        fail(error);
      }
      return;
    }
    const { id, sheet } = request;
    try {
      if (!book) throw new Error('no file');
      const rows = await book.rows(sheet, (done, total) => {
        reply({ type: 'progress', id, progress: { stage: 'rows', done, total } });
      });
      reply({ type: 'rows', id, rows });
    } catch (error) {
      fail(error, id);
    }
  };
}
