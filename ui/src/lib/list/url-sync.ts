import { deepEqual } from './equal';
import type { ListValues } from './list-params';

const written = (value: unknown): string =>
  value instanceof Date ? value.toISOString() : typeof value === 'object' && value !== null ? JSON.stringify(value) : String(value);

/**
 * The query string with the synced keys: a key differing from its default is written (lists as repeated
 * parameters), one equal to its default is removed. Parameters the list does not own are kept.
 */
export function writeSearch(search: string, keys: readonly string[], values: ListValues, defaults: ListValues): string {
  const params = new URLSearchParams(search);
  for (const key of keys) {
    const value = values[key];
    if (deepEqual(value, defaults[key]) || value === undefined || value === null) {
      params.delete(key);
    } else if (Array.isArray(value)) {
      params.delete(key);
      for (const item of value) params.append(key, written(item));
    } else {
      params.set(key, written(value));
    }
  }
  return params.toString();
}

/** A text read back by the type of the default it stands for; null when it cannot be. */
function convert(text: string, model: unknown): unknown {
  if (typeof model === 'number') {
    const n = Number(text);
    return text.trim() !== '' && Number.isFinite(n) ? n : null;
  }
  if (typeof model === 'boolean') {
    if (text === 'true' || text === '1') return true;
    if (text === 'false' || text === '0') return false;
    return null;
  }
  if (model instanceof Date) {
    const d = new Date(text);
    return Number.isNaN(d.getTime()) ? null : d;
  }
  return text;
}

/** The synced keys as the address states them; a key missing from it (or unreadable) takes its default. */
export function readSearch(search: string, keys: readonly string[], defaults: ListValues): ListValues {
  const params = new URLSearchParams(search);
  const values: ListValues = {};
  for (const key of keys) {
    const model = defaults[key];
    if (!params.has(key)) {
      values[key] = model;
    } else if (Array.isArray(model)) {
      const items = params.getAll(key).map((t) => convert(t, model[0] ?? ''));
      values[key] = items.some((item) => item === null) ? model : items;
    } else {
      values[key] = convert(params.get(key) ?? '', model) ?? model;
    }
  }
  return values;
}
