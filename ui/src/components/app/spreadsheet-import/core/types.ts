/** A module's declaration of one target field of an import. */
export interface ImportField {
  key: string;
  label: string;
  description?: string;
  alternateMatches?: readonly string[];
  fieldType: FieldType;
  example?: string;
  validations?: readonly ValidationRule[];
}

export interface SelectOption {
  label: string;
  value: string | number;
}

export type FieldType =
  | { type: 'input' }
  | { type: 'select'; options: readonly SelectOption[] }
  | { type: 'checkbox'; booleanMatches?: Readonly<Record<string, boolean>> };

export type ErrorLevel = 'error' | 'warning' | 'info';

interface RuleBase {
  errorMessage?: string;
  level?: ErrorLevel;
}

export type ValidationRule =
  | (RuleBase & { rule: 'required' })
  | (RuleBase & { rule: 'unique'; allowEmpty?: boolean })
  | (RuleBase & { rule: 'regex'; value: string; flags?: string });

export interface ImportSettings {
  autoMapHeaders: boolean;
  autoMapSelectValues: boolean;
  autoMapDistance: number;
  allowInvalidSubmit: boolean;
  dateFormat: string;
  parseRaw: boolean;
}

export const DEFAULT_IMPORT_SETTINGS: Readonly<ImportSettings> = Object.freeze({
  autoMapHeaders: true,
  autoMapSelectValues: true,
  autoMapDistance: 2,
  allowInvalidSubmit: true,
  dateFormat: 'yyyy-mm-dd',
  parseRaw: true,
});

/** One distinct cell text of a select column and the option chosen for it. */
export interface MatchedOption {
  entry: string;
  value?: string | number;
}

interface ColumnBase {
  index: number;
  header: string;
}

export type ColumnState =
  | (ColumnBase & { type: 'empty' })
  | (ColumnBase & { type: 'ignored' })
  | (ColumnBase & { type: 'matched'; value: string })
  | (ColumnBase & { type: 'matchedCheckbox'; value: string })
  | (ColumnBase & { type: 'matchedSelect' | 'matchedSelectOptions'; value: string; matchedOptions: MatchedOption[] });

export type MatchedColumn = Extract<ColumnState, { value: string }>;
export type SelectColumn = Extract<ColumnState, { matchedOptions: MatchedOption[] }>;

export type CellValue = string | number | boolean | undefined;

export interface CellError {
  level: ErrorLevel;
  message: string;
  /** `table` for errors that depend on other rows (uniqueness), `row` for the others. */
  source: 'table' | 'row';
}

/** Field key to value. Built without a prototype, so no text read from a file can reach `Object.prototype`. */
export type RowValues = Record<string, CellValue>;
export type RowErrors = Record<string, CellError>;

/** A row while the user reviews it: a stable id, the field values, the current errors (null when clean). */
export interface TableRow {
  readonly id: string;
  values: RowValues;
  errors: RowErrors | null;
}

/** A row as handed over in `ImportResult.all`: the field values plus `__index` and `__errors`. */
export interface ImportRow {
  [key: string]: unknown;
  __index: string;
  __errors: RowErrors | null;
}

export interface ImportResult {
  validData: RowValues[];
  invalidData: RowValues[];
  all: ImportRow[];
}
