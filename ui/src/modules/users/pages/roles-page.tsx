import { TriangleAlert } from 'lucide-react';
import { useState } from 'react';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { useConfirm } from '@/components/app/dialogs';
import { Button } from '@/components/ui/button';
import type { Role } from '../api';
import { RoleCards } from '../components/role-cards';
import { RoleDialog } from '../components/role-dialog';
import { useCatalogue, useRoleChanges, useRoles } from '../hooks';

export default function RolesPage() {
  const roles = useRoles();
  const catalogue = useCatalogue();
  const { remove } = useRoleChanges();
  const confirm = useConfirm();
  const [dialog, setDialog] = useState<{ open: boolean; role: Role | null }>({ open: false, role: null });
  const groups = catalogue.data ?? [];

  const askDelete = (role: Role) =>
    void confirm({
      title: 'Rol Sil',
      message: (
        <>
          <strong>{role.group_name}</strong> rolünü silmek istiyor musunuz?
        </>
      ),
      confirmLabel: 'Sil',
      tone: 'destructive',
      successMessage: 'Rol başarıyla silindi.',
      onConfirm: () => remove.mutateAsync(role),
    });

  return (
    <>
      <PageHeader />
      {roles.error && !roles.data ? (
        <div className="flex flex-col items-center gap-3 py-12 text-sm">
          <TriangleAlert aria-hidden className="text-destructive" />
          <p className="m-0">Bir şeyler ters gitti.</p>
          <Button variant="outline" size="sm" onClick={() => void roles.refetch()}>
            Tekrar Dene
          </Button>
        </div>
      ) : (
        <RoleCards
          roles={roles.data}
          loading={roles.isLoading}
          catalogue={groups}
          onEdit={(role) => setDialog({ open: true, role })}
          onDelete={askDelete}
          onCreate={() => setDialog({ open: true, role: null })}
        />
      )}
      <RoleDialog open={dialog.open} onOpenChange={(open) => setDialog((current) => ({ ...current, open }))} role={dialog.role} catalogue={groups} />
    </>
  );
}
