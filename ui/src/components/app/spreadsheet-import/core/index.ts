export { chooseFile, ACCEPTED_EXTENSIONS, type FileChoice } from './accept';
export {
  autoMatchColumns,
  buildColumns,
  chooseColumnField,
  chooseSelectOption,
  fieldOf,
  findBestField,
  ignoreColumn,
  matchColumn,
  restoreColumn,
  unmatchedRequiredFields,
} from './columns';
export { levenshtein } from './levenshtein';
export { recordLimitError } from './limits';
export { ReadFailure } from './read-failure';
export type { ReadProgress } from './read-protocol';
export { openSpreadsheet, type OpenOptions, type ProgressListener, type SpreadsheetFile } from './read-session';
export { buildImportResult } from './result';
export { buildRows, checkboxValue } from './rows';
export { DEFAULT_IMPORT_TEXTS, fillText, mergeImportTexts, type ImportTexts } from './texts';
export * from './types';
export { discardRows, editCell, hasBlockingError, validateRows } from './validate';
export type { ReadSettings, SheetSummary } from './workbook';
