import { MoreHorizontal } from 'lucide-react';
import { Fragment } from 'react';
import { Button } from '@/components/ui/button';
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuSeparator, DropdownMenuTrigger } from '@/components/ui/dropdown-menu';
import { Tooltip } from '@/components/ui/tooltip';
import type { PermissionRule } from '@/lib/permissions';
import type { RowAction } from './types';

/** Drops hidden actions and those whose permission the user lacks. */
export const visibleActions = (actions: RowAction[], allowed: (rule: PermissionRule) => boolean): RowAction[] =>
  actions.filter((action) => !action.hidden && allowed(action.permission));

/** Two or fewer actions as buttons; more in a menu behind a three-dot button. */
export function RowActions({ actions, menuLabel = 'İşlemler' }: { actions: RowAction[]; menuLabel?: string }) {
  if (actions.length === 0) return null;
  if (actions.length <= 2) {
    return (
      <div className="flex items-center justify-end gap-1">
        {actions.map((action) => (
          <ActionButton key={action.key} action={action} />
        ))}
      </div>
    );
  }
  const firstDestructive = actions.findIndex((action) => action.tone === 'destructive');
  return (
    <DropdownMenu modal={false}>
      <DropdownMenuTrigger asChild>
        <Button variant="ghost" size="icon-sm" aria-label={menuLabel}>
          <MoreHorizontal />
        </Button>
      </DropdownMenuTrigger>
      <DropdownMenuContent>
        {actions.map((action, index) => (
          <Fragment key={action.key}>
            {index === firstDestructive && index > 0 && <DropdownMenuSeparator />}
            <DropdownMenuItem tone={action.tone === 'destructive' ? 'destructive' : 'default'} disabled={action.disabled} onSelect={action.onClick}>
              {action.icon}
              {action.label}
            </DropdownMenuItem>
          </Fragment>
        ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}

function ActionButton({ action }: { action: RowAction }) {
  const destructive = action.tone === 'destructive';
  if (!action.icon) {
    return (
      <Button variant={destructive ? 'destructive-ghost' : 'ghost'} size="sm" disabled={action.disabled} onClick={action.onClick}>
        {action.label}
      </Button>
    );
  }
  return (
    <Tooltip content={action.label}>
      <Button
        variant={destructive ? 'destructive-ghost' : 'ghost'}
        size="icon-sm"
        aria-label={action.label}
        disabled={action.disabled}
        onClick={action.onClick}
      >
        {action.icon}
      </Button>
    </Tooltip>
  );
}
