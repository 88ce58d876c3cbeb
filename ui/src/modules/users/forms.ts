// Users and roles: the user form's rules and body, the role form's rules, and the permission table read from the
// service's catalogue.
import { z } from 'zod';
import { isStrongPassword, STRONG_PASSWORD_MESSAGE } from '@/auth/forms/rules';
import { isEmailAddress } from '@/lib/format';
import type { PermissionEntry, PermissionGroup, Role, UserFields, UserRow } from './api';

// --- users ---------------------------------------------------------------------

export type UserFormMode = 'create' | 'update';

export interface UserFormValues {
  name: string;
  surname: string;
  email: string;
  /** The role's id; null for "-". */
  authorization: string | null;
  password: string;
  changepassword: string;
}

export const EMPTY_USER: UserFormValues = { name: '', surname: '', email: '', authorization: null, password: '', changepassword: '' };

/** The update form starts from the row with both password fields empty. */
export const userValues = (row: UserRow): UserFormValues => ({
  name: String(row.name ?? ''),
  surname: String(row.surname ?? ''),
  email: String(row.email ?? ''),
  authorization: row.authorization?.id == null ? null : String(row.authorization.id),
  password: '',
  changepassword: '',
});

const atLeast = (empty: string, short: string, min: number) =>
  z.string().min(1, { message: empty }).refine((value) => value === '' || value.trim().length >= min, { message: short });

/** Create asks for a password and its confirmation; update takes an empty password as "keep the old one". */
export function userSchema(mode: UserFormMode) {
  const password =
    mode === 'create'
      ? z.string().min(1, { message: 'Şifre belirtin' }).refine((value) => value === '' || isStrongPassword(value), { message: STRONG_PASSWORD_MESSAGE })
      : z.string().refine((value) => value === '' || isStrongPassword(value), { message: STRONG_PASSWORD_MESSAGE });
  const confirmation = mode === 'create' ? z.string().min(1, { message: 'Şifre onayı gerekli' }) : z.string();
  return z
    .object({
      name: atLeast('Adını belirtin.', 'Lütfen adını en az 2 karakter belirtin', 2),
      surname: atLeast('Soyadını belirtin.', 'Lütfen soyadını en az 3 karakter belirtin', 3),
      email: z.string().refine((value) => isEmailAddress(value.trim()), { message: 'Lütfen geçerli bir email belirtin' }),
      authorization: z.string({ message: 'Lütfen yetki belirtin' }).min(1, { message: 'Lütfen yetki belirtin' }),
      password,
      changepassword: confirmation,
    })
    .superRefine((values, context) => {
      if (values.password !== '' && values.changepassword !== '' && values.password !== values.changepassword) {
        context.addIssue({ code: 'custom', path: ['changepassword'], message: 'Şifreleriniz uyuşmuyor.' });
      }
    });
}

/**
 * What the form sends. On update the confirmation goes along only when it was typed into or is not empty, so
 * typing it and clearing it again still tells the service about it.
 */
export function userFields(values: UserFormValues, mode: UserFormMode, confirmationTouched: boolean): UserFields {
  const fields: UserFields = {
    name: values.name.trim(),
    surname: values.surname.trim(),
    email: values.email.trim(),
    authorization: values.authorization ?? '',
    password: values.password,
  };
  if (mode === 'create' || confirmationTouched || values.changepassword !== '') fields.changepassword = values.changepassword;
  return fields;
}

// --- roles ---------------------------------------------------------------------

export interface RoleFormValues {
  group_name: string;
  user_permissions_management_ids: number[];
}

export const roleSchema = z.object({
  group_name: z
    .string()
    .refine((value) => value.trim() !== '', { message: 'Rol adı zorunlu' })
    .refine((value) => value.trim() === '' || value.trim().length >= 3, { message: 'Lütfen en az 3 karakter belirtin' })
    .refine((value) => value.trim().length <= 255, { message: 'Lütfen en çok 255 karakter belirtin' }),
  user_permissions_management_ids: z.array(z.number()).min(1, { message: 'En az 1 rol seçin.' }),
});

/** A stored role's ids as the form holds them: numbers only (digit strings read as numbers), each once. */
export function storedIds(ids: readonly unknown[] | null | undefined): number[] {
  const kept = (ids ?? []).flatMap((id) => {
    if (typeof id === 'number' && Number.isInteger(id)) return [id];
    if (typeof id === 'string' && /^\d+$/.test(id.trim())) return [Number(id)];
    return [];
  });
  return [...new Set(kept)];
}

export const roleValues = (role: Role | null): RoleFormValues => ({
  group_name: role?.group_name ?? '',
  user_permissions_management_ids: storedIds(role?.user_permissions_management_ids),
});

// --- the permission table ------------------------------------------------------

export const SLOTS = [
  ['view', 'Görüntüleme'],
  ['create', 'Ekleme'],
  ['update', 'Güncelleme'],
  ['delete', 'Silme'],
] as const;
export type Slot = (typeof SLOTS)[number][0];

export interface CatalogueRow {
  group: string;
  label: string;
  slots: Partial<Record<Slot, PermissionEntry>>;
}

const isUpdate = (key: string) => key.includes('EDIT') || key.includes('UPDATE');

/** One row per group: the entry that fills each slot, and the row's label. */
export function catalogueRows(catalogue: readonly PermissionGroup[]): CatalogueRow[] {
  return catalogue.map(({ group, permissions }) => {
    const slots: CatalogueRow['slots'] = {};
    const view = permissions.find((entry) => entry.is_view && !isUpdate(entry.key));
    const create = permissions.find((entry) => entry.key.includes('CREATE'));
    const update = permissions.find((entry) => isUpdate(entry.key));
    const remove = permissions.find((entry) => entry.key.includes('DELETE'));
    if (view) slots.view = view;
    if (create) slots.create = create;
    if (update) slots.update = update;
    if (remove) slots.delete = remove;
    return { group, label: (view ?? permissions[0])?.permission_name ?? group, slots };
  });
}

export const catalogueIds = (catalogue: readonly PermissionGroup[]): number[] =>
  catalogue.flatMap((group) => group.permissions.map((entry) => entry.id));

/** "Tümünü Seç" is checked when the catalogue has ids and every one is selected. */
export function allSelected(selected: readonly number[], catalogue: readonly PermissionGroup[]): boolean {
  const ids = catalogueIds(catalogue);
  const chosen = new Set(selected);
  return ids.length > 0 && ids.every((id) => chosen.has(id));
}

/** "Tümünü Seç": everything when something is missing, else nothing. */
export const toggleAll = (selected: readonly number[], catalogue: readonly PermissionGroup[]): number[] =>
  allSelected(selected, catalogue) ? [] : [...new Set(catalogueIds(catalogue))];

export const toggleId = (selected: readonly number[], id: number): number[] =>
  selected.includes(id) ? selected.filter((chosen) => chosen !== id) : [...selected, id];

// --- role cards ----------------------------------------------------------------

export const CARD_PERMISSIONS = 7;

/** The first seven keys of a role by their catalogue names (the key itself when unknown), and how many more. */
export function cardPermissions(role: Pick<Role, 'permissions'>, catalogue: readonly PermissionGroup[]): { names: string[]; more: string | null } {
  const names = new Map(catalogue.flatMap((group) => group.permissions.map((entry) => [entry.key, entry.permission_name] as const)));
  const keys = role.permissions ?? [];
  const rest = keys.length - CARD_PERMISSIONS;
  return {
    names: keys.slice(0, CARD_PERMISSIONS).map((key) => names.get(key) ?? key),
    more: rest > 0 ? `ve ${rest} tane daha...` : null,
  };
}
