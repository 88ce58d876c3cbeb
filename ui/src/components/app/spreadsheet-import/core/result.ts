import { hasBlockingError } from './validate';
import type { ImportResult, ImportRow, RowValues, TableRow } from './types';

// Rows stay without a prototype on the way out: a field key can never turn into one.
const copyValues = (values: RowValues): RowValues => Object.assign(Object.create(null) as RowValues, values);

/** Valid and invalid rows without their bookkeeping, and every row as validated with `__index` and `__errors`. */
export function buildImportResult(rows: readonly TableRow[]): ImportResult {
  const result: ImportResult = { validData: [], invalidData: [], all: [] };
  for (const row of rows) {
    (hasBlockingError(row) ? result.invalidData : result.validData).push(copyValues(row.values));
    const full = Object.assign(Object.create(null) as ImportRow, row.values);
    full.__index = row.id;
    full.__errors = row.errors;
    result.all.push(full);
  }
  return result;
}
