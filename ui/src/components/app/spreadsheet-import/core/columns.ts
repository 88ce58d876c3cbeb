import { levenshtein } from './levenshtein';
import type { ColumnState, ImportField, ImportSettings, MatchedOption } from './types';

type MatchSettings = Pick<ImportSettings, 'autoMapSelectValues' | 'autoMapDistance'>;

function smallestDistance(header: string, names: readonly string[]): number {
  return Math.min(...names.map((name) => levenshtein(header, name)));
}

/** The field a header names best, by label (or alternate) first and key (or alternate) second; null when none is near. */
export function findBestField(header: string, fields: readonly ImportField[], maxDistance: number): ImportField | null {
  let best: { field: ImportField; distance: number } | null = null;
  for (const field of fields) {
    const alternates = field.alternateMatches ?? [];
    const labelDistance = smallestDistance(header, [field.label, ...alternates]);
    const keyDistance = smallestDistance(header, [field.key, ...alternates]);
    const distance = Math.min(labelDistance, keyDistance);
    if (!best || distance < best.distance) best = { field, distance };
  }
  return best && best.distance <= maxDistance ? best.field : null;
}

/** Distinct non-empty texts of a column, in order of first appearance. */
function distinctValues(data: readonly (readonly string[])[], index: number): string[] {
  const seen = new Set<string>();
  for (const row of data) {
    const text = row[index] ?? '';
    if (text !== '') seen.add(text);
  }
  return [...seen];
}

function selectState(options: MatchedOption[]): 'matchedSelect' | 'matchedSelectOptions' {
  return options.every((option) => option.value !== undefined) ? 'matchedSelectOptions' : 'matchedSelect';
}

/** Column `column` matched to `field`, a select field collecting its values and, when asked, their options. */
export function matchColumn(
  column: ColumnState,
  field: ImportField,
  data: readonly (readonly string[])[],
  settings: MatchSettings,
): ColumnState {
  const { index, header } = column;
  const type = field.fieldType;
  if (type.type === 'checkbox') return { index, header, type: 'matchedCheckbox', value: field.key };
  if (type.type === 'input') return { index, header, type: 'matched', value: field.key };
  const matchedOptions = distinctValues(data, index).map((entry): MatchedOption => {
    if (!settings.autoMapSelectValues) return { entry };
    const option = type.options.find((o) => String(o.value) === entry || o.label === entry);
    return option ? { entry, value: option.value } : { entry };
  });
  return { index, header, type: selectState(matchedOptions), value: field.key, matchedOptions };
}

const emptied = (column: ColumnState): ColumnState => ({ index: column.index, header: column.header, type: 'empty' });

export function fieldOf(column: ColumnState): string | undefined {
  return 'value' in column ? column.value : undefined;
}

/** One empty column per header cell, matched automatically when `autoMapHeaders` is on. */
export function buildColumns(
  headers: readonly string[],
  data: readonly (readonly string[])[],
  fields: readonly ImportField[],
  settings: Pick<ImportSettings, 'autoMapHeaders'> & MatchSettings,
): ColumnState[] {
  const columns: ColumnState[] = headers.map((header, index) => ({ index, header, type: 'empty' }));
  return settings.autoMapHeaders ? autoMatchColumns(columns, data, fields, settings) : columns;
}

/** Matches each column in order; two columns after one field leave it to the header nearer the field's key. */
export function autoMatchColumns(
  columns: readonly ColumnState[],
  data: readonly (readonly string[])[],
  fields: readonly ImportField[],
  settings: MatchSettings,
): ColumnState[] {
  const result = [...columns];
  result.forEach((column, i) => {
    const field = findBestField(column.header, fields, settings.autoMapDistance);
    if (!field) return;
    const earlier = result.findIndex((other, j) => j < i && fieldOf(other) === field.key);
    if (earlier >= 0) {
      const earlierDistance = levenshtein(field.key, result[earlier]!.header);
      if (earlierDistance < levenshtein(field.key, column.header)) return;
      result[earlier] = emptied(result[earlier]!);
    }
    result[i] = matchColumn(column, field, data, settings);
  });
  return result;
}

/**
 * The user's field choice for one column. Other columns holding that field, or headed by its label, are emptied;
 * `cleared` tells the caller to warn that columns cannot share a field.
 */
export function chooseColumnField(
  columns: readonly ColumnState[],
  index: number,
  field: ImportField,
  data: readonly (readonly string[])[],
  settings: MatchSettings,
): { columns: ColumnState[]; cleared: boolean } {
  let cleared = false;
  const next = columns.map((column) => {
    if (column.index === index) return matchColumn(column, field, data, settings);
    const holds = fieldOf(column) === field.key;
    if (holds || (column.type !== 'ignored' && column.type !== 'empty' && column.header === field.label)) {
      cleared = true;
      return emptied(column);
    }
    return column;
  });
  return { columns: next, cleared };
}

export function ignoreColumn(columns: readonly ColumnState[], index: number): ColumnState[] {
  return columns.map((column) =>
    column.index === index ? { index, header: column.header, type: 'ignored' } : column,
  );
}

export function restoreColumn(columns: readonly ColumnState[], index: number): ColumnState[] {
  return columns.map((column) => (column.index === index ? emptied(column) : column));
}

/** Sets the option for one distinct value of a select column; the last missing option completes the column. */
export function chooseSelectOption(
  columns: readonly ColumnState[],
  index: number,
  entry: string,
  value: string | number | undefined,
): ColumnState[] {
  return columns.map((column) => {
    if (column.index !== index || !('matchedOptions' in column)) return column;
    const matchedOptions = column.matchedOptions.map((option) =>
      option.entry === entry ? (value === undefined ? { entry } : { entry, value }) : option,
    );
    return { ...column, type: selectState(matchedOptions), matchedOptions };
  });
}

/** Fields with a `required` rule that no column holds. */
export function unmatchedRequiredFields(columns: readonly ColumnState[], fields: readonly ImportField[]): ImportField[] {
  const held = new Set(columns.map(fieldOf));
  return fields.filter(
    (field) => field.validations?.some((rule) => rule.rule === 'required') && !held.has(field.key),
  );
}
