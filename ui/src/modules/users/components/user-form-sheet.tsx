import { useEffect, useMemo, useRef } from 'react';
import type { UseFormReturn } from 'react-hook-form';
import { FormDialog } from '@/components/app/dialogs';
import { SearchableSelect } from '@/components/app/filters';
import { CommitField, PasswordField, TextField } from '@/components/app/form-fields';
import type { Role, UserRow } from '../api';
import { EMPTY_USER, userFields, userSchema, userValues, type UserFormValues } from '../forms';
import { useUserChanges } from '../hooks';
import { Required } from './required-label';

export interface UserFormSheetProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The row being updated; null creates a user. */
  user: UserRow | null;
  roles: readonly Role[];
  rolesLoading: boolean;
}

/** Notes whether "Şifre Onayı" was typed into since the form opened: cleared again, it still goes along. */
function ConfirmationWatch({ form, typed }: { form: UseFormReturn<UserFormValues>; typed: { current: boolean } }) {
  useEffect(() => {
    const watching = form.watch((_values, { name, type }) => {
      if (name === 'changepassword' && type === 'change') typed.current = true;
    });
    return () => watching.unsubscribe();
  }, [form, typed]);
  return null;
}

/** "Kullanıcı Oluştur" and "Kullanıcı Güncelle", as a sheet from the right. */
export function UserFormSheet({ open, onOpenChange, user, roles, rolesLoading }: UserFormSheetProps) {
  const changes = useUserChanges();
  const mode = user ? 'update' : 'create';
  const typed = useRef(false);
  useEffect(() => {
    if (open) typed.current = false;
  }, [open, user]);
  const values = useMemo(() => (user ? userValues(user) : undefined), [user]);
  const schema = useMemo(() => userSchema(mode), [mode]);
  const options = useMemo(() => roles.map((role) => ({ value: String(role.id), label: role.group_name })), [roles]);
  return (
    <FormDialog<UserFormValues>
      as="sheet"
      open={open}
      onOpenChange={onOpenChange}
      title={user ? 'Kullanıcı Güncelle' : 'Kullanıcı Oluştur'}
      submitLabel={user ? 'Güncelle' : 'Oluştur'}
      successMessage={user ? 'Kullanıcı başarıyla güncellendi.' : 'Kullanıcı başarıyla eklendi.'}
      schema={schema}
      defaultValues={EMPTY_USER}
      values={values}
      onSubmit={async (typedValues) => {
        const fields = userFields(typedValues, mode, typed.current);
        if (user) await changes.update.mutateAsync({ row: user, fields });
        else await changes.create.mutateAsync(fields);
      }}
    >
      {(form) => (
        <>
          <ConfirmationWatch form={form} typed={typed} />
          <TextField name="name" label={<Required>Adı</Required>} autoComplete="off" />
          <TextField name="surname" label={<Required>Soyadı</Required>} autoComplete="off" />
          <TextField name="email" label={<Required>Email</Required>} type="email" inputMode="email" autoComplete="off" />
          <CommitField
            name="authorization"
            label={<Required>Yetki</Required>}
            render={({ id, value, commit }) => (
              <SearchableSelect
                id={id}
                options={options}
                noneLabel="-"
                clearable={false}
                loading={rolesLoading}
                placeholder="Yetki seçin"
                emptyText="Yetki bulunamadı"
                value={value as string | null}
                onChange={(next) => commit(next == null || next === '' ? null : String(next))}
              />
            )}
          />
          <PasswordField name="password" label={<Required>Şifre</Required>} autoComplete="new-password" />
          <PasswordField name="changepassword" label={<Required>Şifre Onayı</Required>} autoComplete="new-password" />
        </>
      )}
    </FormDialog>
  );
}
