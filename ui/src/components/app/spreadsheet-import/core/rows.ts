import { randomRowId } from './row-id';
import type { CellValue, ColumnState, ImportField, RowValues, TableRow } from './types';

export function emptyValues(): RowValues {
  return Object.create(null) as RowValues;
}

/** A checkbox cell: the declared match ignoring case, else "yes" and "true" are true and anything else false. */
export function checkboxValue(text: string, booleanMatches?: Readonly<Record<string, boolean>>): boolean {
  const lower = text.toLowerCase();
  if (booleanMatches) {
    for (const [key, value] of Object.entries(booleanMatches)) {
      if (key.toLowerCase() === lower) return value;
    }
  }
  return lower === 'yes' || lower === 'true';
}

type CellReader = (text: string) => CellValue;

function cellReader(column: ColumnState, field: ImportField | undefined): CellReader | null {
  if (!field) return null;
  const type = field.fieldType;
  switch (column.type) {
    case 'matched':
      return (text) => (text === '' ? undefined : text);
    case 'matchedCheckbox':
      return (text) => checkboxValue(text, type.type === 'checkbox' ? type.booleanMatches : undefined);
    case 'matchedSelect':
    case 'matchedSelectOptions': {
      const options = new Map(column.matchedOptions.map((option) => [option.entry, option.value]));
      return (text) => options.get(text);
    }
    default:
      return null;
  }
}

/** One row per data row, holding a value for each matched field; each row gets its id once, here. */
export function buildRows(
  data: readonly (readonly string[])[],
  columns: readonly ColumnState[],
  fields: readonly ImportField[],
): TableRow[] {
  const byKey = new Map(fields.map((field) => [field.key, field]));
  const readers = columns.flatMap((column) => {
    if (!('value' in column)) return [];
    const read = cellReader(column, byKey.get(column.value));
    return read ? [{ index: column.index, key: column.value, read }] : [];
  });
  return data.map((cells) => {
    const values = emptyValues();
    for (const { index, key, read } of readers) {
      const value = read(cells[index] ?? '');
      if (value !== undefined) values[key] = value;
    }
    return { id: randomRowId(), values, errors: null };
  });
}
