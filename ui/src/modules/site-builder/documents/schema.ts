// Building blocks for the document schemas: each leaf reports at most one issue, so the panel and the
// service list the same issues in the same order.
import { z } from 'zod';
import { MESSAGES, checkText, type Checked } from './text';
import { isRecord } from '@/lib/api';

/** A leaf kind from a check function: its value, or one issue with the check's message. */
export function kind<T>(check: (input: unknown) => Checked<T>) {
  return z.unknown().transform((input, ctx): T => {
    const result = check(input);
    if ('error' in result) {
      ctx.addIssue({ code: 'custom', message: result.error, input });
      return z.NEVER;
    }
    return result.value;
  });
}

export const text = (max: number, min = 0, fallback?: string) =>
  kind((input) => checkText(input === undefined ? fallback : input, min, max));

/** An object field whose absence means all its defaults. */
export const defaulted = <T extends z.ZodType>(schema: T) =>
  z
    .unknown()
    .transform((input): unknown => (input === undefined ? {} : input))
    .pipe(schema as z.ZodType<z.output<T>, unknown>);

export function choice<const T extends readonly [string, ...string[]]>(values: T, fallback?: T[number]) {
  return kind((input): Checked<T[number]> => {
    if (input === undefined && fallback !== undefined) return { value: fallback };
    return typeof input === 'string' && (values as readonly string[]).includes(input)
      ? { value: input }
      : { error: MESSAGES.choice };
  });
}

/** One of a few whole numbers (columns 2, 3 or 4). */
export function numberChoice<const T extends readonly number[]>(values: T, fallback: T[number]) {
  return kind((input): Checked<T[number]> => {
    if (input === undefined) return { value: fallback };
    return typeof input === 'number' && values.includes(input) ? { value: input } : { error: MESSAGES.choice };
  });
}

export const flag = (fallback: boolean) =>
  kind((input): Checked<boolean> => {
    if (input === undefined) return { value: fallback };
    return typeof input === 'boolean' ? { value: input } : { error: MESSAGES.notBoolean };
  });

export function checkInt(input: unknown, min: number, max: number): Checked<number> {
  return typeof input === 'number' && Number.isInteger(input) && input >= min && input <= max
    ? { value: input }
    : { error: MESSAGES.intRange(min, max) };
}

export const int = (min: number, max: number, fallback?: number) =>
  kind((input) => (input === undefined && fallback !== undefined ? { value: fallback } : checkInt(input, min, max)));

/** An object of known fields; fields it does not know are left out, absent ones take their defaults. */
export function object<S extends z.ZodRawShape>(shape: S) {
  const keys = Object.keys(shape);
  return z
    .unknown()
    .transform((input, ctx) => {
      if (!isRecord(input)) {
        ctx.addIssue({ code: 'custom', message: MESSAGES.notObject, input });
        return z.NEVER;
      }
      // Every field is looked at, so an absent one gets its default or its own issue.
      const filled: Record<string, unknown> = {};
      for (const key of keys) filled[key] = input[key];
      return filled;
    })
    .pipe(z.object(shape));
}

/** Absent or null means null. */
export const orNull = <T extends z.ZodType>(schema: T) => schema.nullable().default(null);

/** A required object: absent or null is one issue at its own path. */
export const required = <T extends z.ZodType>(schema: T) =>
  z
    .unknown()
    .transform((input, ctx) => {
      if (input == null) {
        ctx.addIssue({ code: 'custom', message: MESSAGES.missing, input });
        return z.NEVER;
      }
      return input as unknown;
    })
    .pipe(schema as z.ZodType<z.output<T>, unknown>);

/** A list whose length is checked before its items (an over-long list is one issue, not hundreds). */
export function list<T extends z.ZodType>(item: T, min: number, max: number, fallbackEmpty = min === 0) {
  return z
    .unknown()
    .transform((input, ctx): unknown[] => {
      if (input === undefined && fallbackEmpty) return [];
      if (!Array.isArray(input)) {
        ctx.addIssue({ code: 'custom', message: MESSAGES.notList, input });
        return z.NEVER;
      }
      if (input.length < min || input.length > max) {
        const message = input.length < min ? MESSAGES.tooFew(min) : MESSAGES.tooMany(max);
        ctx.addIssue({ code: 'custom', message, input });
        return z.NEVER;
      }
      return input;
    })
    .pipe(z.array(item));
}
