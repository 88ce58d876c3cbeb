import { useMemo } from 'react';
import { FormDialog } from '@/components/app/dialogs';
import { FormField, TextField } from '@/components/app/form-fields';
import type { PermissionGroup, Role } from '../api';
import { roleSchema, roleValues, type RoleFormValues } from '../forms';
import { useRoleChanges } from '../hooks';
import { PermissionTable } from './permission-table';
import { Required } from './required-label';

export interface RoleDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The role being updated; null creates one. */
  role: Role | null;
  /** Empty when it could not be read: only "Yönetici Erişimi" is left, and nothing can be chosen. */
  catalogue: readonly PermissionGroup[];
}

/** "Rol Ekle" and "Rol Güncelle": the name and the permission table. */
export function RoleDialog({ open, onOpenChange, role, catalogue }: RoleDialogProps) {
  const changes = useRoleChanges();
  const values = useMemo(() => roleValues(role), [role]);
  return (
    <FormDialog<RoleFormValues>
      open={open}
      onOpenChange={onOpenChange}
      size="lg"
      title={role ? 'Rol Güncelle' : 'Rol Ekle'}
      submitLabel={role ? 'Güncelle' : 'Oluştur'}
      successMessage={role ? 'Rol başarıyla güncellendi.' : 'Rol başarıyla oluşturuldu.'}
      schema={roleSchema}
      values={values}
      onSubmit={async (typed) => {
        const fields = { group_name: typed.group_name.trim(), user_permissions_management_ids: typed.user_permissions_management_ids };
        if (role) await changes.update.mutateAsync({ role, fields });
        else await changes.create.mutateAsync(fields);
      }}
    >
      <TextField name="group_name" label={<Required>Rol Adı</Required>} placeholder="Bir rol adı girin" />
      <FormField
        name="user_permissions_management_ids"
        label={<Required>Rol İzinleri</Required>}
        render={({ value, onChange }) => (
          <PermissionTable catalogue={catalogue} selected={(value as number[] | undefined) ?? []} onChange={(ids) => onChange(ids)} />
        )}
      />
    </FormDialog>
  );
}
