import type { PermissionKey } from './keys';

/** The permission keys of the signed-in user; the only notion of rights the UI has. */
export type PermissionSet = ReadonlySet<string>;


/** A gate: nothing (always allowed), one key, or a combination of keys. */
export type PermissionRule = PermissionKey | { anyOf: readonly PermissionKey[] } | { allOf: readonly PermissionKey[] } | null | undefined;

export const EMPTY_PERMISSIONS: PermissionSet = new Set();

/** Builds the set from `authorization_keys`: anything but a list gives nothing, non-texts and blanks are dropped. */
export function toPermissionSet(keys: unknown): PermissionSet {
  if (!Array.isArray(keys)) return EMPTY_PERMISSIONS;
  return new Set(keys.filter((key): key is string => typeof key === 'string' && key !== ''));
}

/** The one test behind every route, menu entry, button and row action. */
export function can(permissions: PermissionSet, rule: PermissionRule): boolean {
  if (rule === null || rule === undefined) return true;
  if (typeof rule === 'string') return permissions.has(rule);
  if ('anyOf' in rule) return rule.anyOf.some((key) => permissions.has(key));
  return rule.allOf.every((key) => permissions.has(key));
}
