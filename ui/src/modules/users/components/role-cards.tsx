import { Plus } from 'lucide-react';
import { Button } from '@/components/ui/button';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { Skeleton } from '@/components/ui/skeleton';
import type { PermissionGroup, Role } from '../api';
import { cardPermissions } from '../forms';

export interface RoleCardsProps {
  roles: readonly Role[] | undefined;
  loading: boolean;
  catalogue: readonly PermissionGroup[];
  onEdit: (role: Role) => void;
  onDelete: (role: Role) => void;
  onCreate: () => void;
}

const GRID = 'grid grid-cols-1 gap-4 md:grid-cols-2 xl:grid-cols-3';

function RoleCard({ role, catalogue, onEdit, onDelete }: { role: Role; catalogue: readonly PermissionGroup[]; onEdit: () => void; onDelete: () => void }) {
  const { names, more } = cardPermissions(role, catalogue);
  return (
    <Card className="flex flex-col" data-role-card={role.group_name}>
      <CardHeader>
        <CardTitle>{role.group_name}</CardTitle>
      </CardHeader>
      <CardContent className="flex flex-1 flex-col gap-3">
        <p className="m-0 text-sm text-muted-foreground">
          Bu roldeki toplam izin sayısı: <strong className="text-foreground">{(role.user_permissions_management_ids ?? []).length}</strong>
        </p>
        <ul className="m-0 flex list-disc flex-col gap-1 pl-5 text-sm">
          {names.map((name, index) => (
            <li key={index}>{name}</li>
          ))}
          {more && <li className="list-none text-muted-foreground">{more}</li>}
        </ul>
        <div className="mt-auto flex flex-wrap gap-2 pt-2">
          <Button variant="outline" size="sm" onClick={onEdit}>
            Rolü Düzenle
          </Button>
          <Button variant="outline" size="sm" className="text-destructive" onClick={onDelete}>
            Rolü Sil
          </Button>
        </div>
      </CardContent>
    </Card>
  );
}

/** One card per role, then the large "Yeni Rol Ekle"; three placeholders while the roles load. */
export function RoleCards({ roles, loading, catalogue, onEdit, onDelete, onCreate }: RoleCardsProps) {
  if (loading && !roles) {
    return (
      <div className={GRID} role="status" aria-label="Yükleniyor...">
        {[0, 1, 2].map((index) => (
          <Skeleton key={index} className="h-56 w-full" />
        ))}
      </div>
    );
  }
  return (
    <div className={GRID}>
      {(roles ?? []).map((role) => (
        <RoleCard key={String(role.id)} role={role} catalogue={catalogue} onEdit={() => onEdit(role)} onDelete={() => onDelete(role)} />
      ))}
      <button
        type="button"
        onClick={onCreate}
        className="flex min-h-56 cursor-pointer flex-col items-center justify-center gap-2 rounded-lg border-2 border-dashed border-border bg-transparent text-lg font-semibold text-muted-foreground hover:border-primary hover:text-primary"
      >
        <Plus aria-hidden className="size-8" />
        Yeni Rol Ekle
      </button>
    </div>
  );
}
