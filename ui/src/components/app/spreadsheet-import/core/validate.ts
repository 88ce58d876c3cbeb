import type { CellError, CellValue, ErrorLevel, ImportField, RowErrors, TableRow, ValidationRule } from './types';

const SEVERITY: Record<ErrorLevel, number> = { info: 0, warning: 1, error: 2 };

const isEmpty = (value: CellValue | null) => value === undefined || value === null || value === '';

function defaultMessage(rule: ValidationRule): string {
  switch (rule.rule) {
    case 'required':
      return 'Field is required';
    case 'unique':
      return 'Field must be unique';
    case 'regex':
      return `Field did not match the regex /${rule.value}/${rule.flags ?? ''} `;
  }
}

function errorOf(rule: ValidationRule, source: CellError['source']): CellError {
  return { level: rule.level ?? 'error', message: rule.errorMessage ?? defaultMessage(rule), source };
}

/** One error per field: a more severe error replaces a milder one, otherwise the first found stays. */
function addError(errors: RowErrors, key: string, error: CellError) {
  const current = errors[key];
  if (!current || SEVERITY[error.level] > SEVERITY[current.level]) errors[key] = error;
}

// Empty values share one key, so that without `allowEmpty` two empty cells count as duplicates.
const EMPTY = Symbol('empty');

/** Rows whose value of `key` occurs in more than one row. */
function duplicateRows(rows: readonly TableRow[], key: string, allowEmpty: boolean): Set<number> {
  const seen = new Map<CellValue | typeof EMPTY, number[]>();
  rows.forEach((row, i) => {
    const value = row.values[key];
    if (isEmpty(value) && allowEmpty) return;
    const slot = isEmpty(value) ? EMPTY : value;
    const list = seen.get(slot);
    if (list) list.push(i);
    else seen.set(slot, [i]);
  });
  const duplicates = new Set<number>();
  for (const list of seen.values()) if (list.length > 1) list.forEach((i) => duplicates.add(i));
  return duplicates;
}

type RowCheck = (value: CellValue) => boolean;

function rowCheck(rule: Exclude<ValidationRule, { rule: 'unique' }>): RowCheck {
  if (rule.rule === 'required') return (value) => !isEmpty(value);
  const pattern = new RegExp(rule.value, rule.flags);
  return (value) => {
    // `g` and `y` patterns remember where they stopped; every value is tested from its start.
    pattern.lastIndex = 0;
    return pattern.test(value === undefined || value === null ? '' : String(value));
  };
}

/** Checks every rule of every field over all rows; rows keep their ids, errors are null for clean rows. */
export function validateRows(rows: readonly TableRow[], fields: readonly ImportField[]): TableRow[] {
  const errors = rows.map((): RowErrors => Object.create(null) as RowErrors);
  for (const field of fields) {
    for (const rule of field.validations ?? []) {
      if (rule.rule === 'unique') {
        const error = errorOf(rule, 'table');
        for (const i of duplicateRows(rows, field.key, rule.allowEmpty ?? false)) addError(errors[i]!, field.key, error);
        continue;
      }
      const passes = rowCheck(rule);
      const error = errorOf(rule, 'row');
      rows.forEach((row, i) => {
        if (!passes(row.values[field.key])) addError(errors[i]!, field.key, error);
      });
    }
  }
  return rows.map((row, i) => {
    const found = errors[i]!;
    return { id: row.id, values: row.values, errors: Object.keys(found).length > 0 ? found : null };
  });
}

export function hasBlockingError(row: TableRow): boolean {
  return row.errors !== null && Object.values(row.errors).some((error) => error.level === 'error');
}

/**
 * Sets one cell and validates again: the edited row's own checks afresh, uniqueness over the whole table.
 * `undefined` clears the cell.
 */
export function editCell(
  rows: readonly TableRow[],
  fields: readonly ImportField[],
  rowId: string,
  key: string,
  value: CellValue,
): TableRow[] {
  const edited = rows.map((row) => {
    if (row.id !== rowId) return row;
    const values = Object.assign(Object.create(null) as TableRow['values'], row.values);
    if (value === undefined) delete values[key];
    else values[key] = value;
    return { ...row, values };
  });
  return validateRows(edited, fields);
}

/** Drops the given rows and validates the rest again. */
export function discardRows(rows: readonly TableRow[], fields: readonly ImportField[], ids: ReadonlySet<string>) {
  return validateRows(
    rows.filter((row) => !ids.has(row.id)),
    fields,
  );
}
