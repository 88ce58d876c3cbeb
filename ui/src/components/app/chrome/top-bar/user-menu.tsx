import { DropdownMenu as MenuPrimitive } from 'radix-ui';
import { Building2, Check, ChevronDown, ExternalLink, LogOut, MessageCircle, Palette, Settings2, SunMoon } from 'lucide-react';
import { useNavigate } from 'react-router-dom';
import { useSessionUser } from '@/auth/hooks';
import type { SessionUser } from '@/auth/session-record';
import { Badge } from '@/components/ui/badge';
import { cn, focusRing } from '@/components/ui/cn';
import {
  DropdownMenu, DropdownMenuContent, DropdownMenuGroup, DropdownMenuItem, DropdownMenuLabel, DropdownMenuSeparator, DropdownMenuTrigger,
} from '@/components/ui/dropdown-menu';
import { floatingPanelClass } from '@/components/ui/popover';
import { useTheme } from '@/config/appearance-hooks';
import { useAppMenu } from '@/layouts/menu/menu-context';
import type { UserEntry } from '@/layouts/menu/types';
import { sameId } from '@/auth/institution';
import { useBranchSwitcher } from '@/layouts/menu/use-branch-switcher';
import { platform } from '@/platform/platform';
import { openAppearancePanel } from '../chrome-store';
import { useHasWorkplace } from '../use-chrome-data';
import { THEME_CHOICES } from './theme-menu';

export const fullNameOf = (user: SessionUser | null) => [user?.name, user?.surname].map((part) => String(part ?? '').trim()).filter(Boolean).join(' ');

const initialsOf = (name: string) =>
  name
    .split(/\s+/)
    .filter(Boolean)
    .slice(0, 2)
    .map((word) => word[0]!.toLocaleUpperCase('tr-TR'))
    .join('') || '?';

const roleNameOf = (user: SessionUser | null): string => {
  const authorization = user?.authorization as { authorization_name?: unknown } | undefined;
  return typeof authorization?.authorization_name === 'string' ? authorization.authorization_name : '';
};

function PulseDot({ className }: { className?: string }) {
  return (
    <span aria-hidden className={cn('flex size-2', className)}>
      <span className="absolute inline-flex size-2 animate-ping rounded-full bg-red-400 opacity-75" />
      <span className="relative inline-flex size-2 rounded-full bg-red-500" />
    </span>
  );
}

const subTriggerClass =
  'flex cursor-pointer items-center gap-2 rounded-sm px-2 py-1.5 text-sm outline-none select-none data-[highlighted]:bg-accent data-[state=open]:bg-accent [&_svg]:size-4';

function Sub({ icon, title, children }: { icon: React.ReactNode; title: string; children: React.ReactNode }) {
  return (
    <MenuPrimitive.Sub>
      <MenuPrimitive.SubTrigger className={subTriggerClass}>
        {icon}
        {title}
        <ChevronDown aria-hidden className="ml-auto -rotate-90" />
      </MenuPrimitive.SubTrigger>
      <MenuPrimitive.Portal>
        <MenuPrimitive.SubContent sideOffset={6} className={cn(floatingPanelClass, 'max-h-80 min-w-48 overflow-y-auto p-1')}>
          {children}
        </MenuPrimitive.SubContent>
      </MenuPrimitive.Portal>
    </MenuPrimitive.Sub>
  );
}

/** The institution's branches, the active one checked, then "Tümünü Gör"; choosing one switches to it. */
export function BranchItems() {
  const navigate = useNavigate();
  const switcher = useBranchSwitcher();
  return (
    <>
      {switcher.branches.map((branch) => (
        <DropdownMenuItem key={branch.id} disabled={switcher.isSwitching} onSelect={() => switcher.select(branch)}>
          <span className="truncate">{String(branch.company_name ?? '')}</span>
          {sameId(branch.id, switcher.activeId) && <Check aria-label="Etkin şube" className="ml-auto" />}
        </DropdownMenuItem>
      ))}
      {switcher.branches.length > 0 && <DropdownMenuSeparator />}
      <DropdownMenuItem onSelect={() => navigate('/branches')}>Tümünü Gör</DropdownMenuItem>
    </>
  );
}

function Entry({ entry, noWorkplace }: { entry: UserEntry; noWorkplace: boolean }) {
  const navigate = useNavigate();
  const theme = useTheme();
  switch (entry.kind) {
    case 'link':
      return (
        <DropdownMenuItem onSelect={() => navigate(entry.path)}>
          <Settings2 aria-hidden />
          {entry.title}
          {entry.indicator === 'workplace-inquiry' && noWorkplace && <PulseDot className="relative ml-auto" />}
        </DropdownMenuItem>
      );
    case 'branches':
      return (
        <Sub icon={<Building2 aria-hidden />} title={entry.title}>
          <BranchItems />
        </Sub>
      );
    case 'external':
      return (
        <DropdownMenuItem onSelect={() => platform.openExternal(entry.href)}>
          <MessageCircle aria-hidden />
          {entry.title}
          <ExternalLink aria-hidden className="ml-auto opacity-50" />
        </DropdownMenuItem>
      );
    case 'theme':
      return (
        <Sub icon={<SunMoon aria-hidden />} title={entry.title}>
          {THEME_CHOICES.map(({ value, title, Icon }) => (
            <DropdownMenuItem key={value} onSelect={() => theme.set(value)}>
              <Icon aria-hidden />
              {title}
              {theme.choice === value && <Check aria-hidden className="ml-auto" />}
            </DropdownMenuItem>
          ))}
        </Sub>
      );
    case 'appearance':
      return (
        <DropdownMenuItem onSelect={openAppearancePanel}>
          <Palette aria-hidden />
          {entry.title}
        </DropdownMenuItem>
      );
    case 'logout':
      return (
        <DropdownMenuItem tone="destructive" onSelect={() => navigate('/logout')}>
          <LogOut aria-hidden />
          {entry.title}
        </DropdownMenuItem>
      );
  }
}

/** "Kullanıcı menüsü": who is signed in, then the user entries. With `withTheme` false the bar has its own theme menu. */
export function UserMenu({ withTheme = false, showName = false }: { withTheme?: boolean; showName?: boolean }) {
  const user = useSessionUser();
  const entries = useAppMenu().userEntries.filter((entry) => withTheme || entry.kind !== 'theme');
  const name = fullNameOf(user);
  const role = roleNameOf(user);
  const noWorkplace = useHasWorkplace() === false && entries.some((entry) => entry.kind === 'link' && entry.indicator === 'workplace-inquiry');
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <button
          type="button"
          aria-label="Kullanıcı menüsü"
          data-tour="topbar-user"
          className={cn('relative flex cursor-pointer items-center gap-2 rounded-full', showName && 'rounded-md pr-2 hover:bg-accent', focusRing)}
        >
          <span className="flex size-8 items-center justify-center rounded-full bg-primary text-xs font-semibold text-primary-foreground">
            {initialsOf(name)}
          </span>
          {showName && (
            <span className="max-w-40 truncate text-sm font-medium" title={name}>
              {name}
            </span>
          )}
          {noWorkplace && <PulseDot className="absolute top-0 left-6" />}
        </button>
      </DropdownMenuTrigger>
      <DropdownMenuContent className="w-72">
        <DropdownMenuLabel className="flex items-center gap-3 py-2 font-normal text-foreground">
          <span className="flex size-10 shrink-0 items-center justify-center rounded-full bg-primary text-sm font-semibold text-primary-foreground">
            {initialsOf(name)}
          </span>
          <span className="flex min-w-0 flex-col gap-0.5">
            {/* The badge wraps below a long name rather than cutting it; a cut text still shows whole on hover. */}
            <span className="flex min-w-0 flex-wrap items-center gap-x-2 gap-y-1">
              <span className="max-w-full truncate text-sm font-semibold" title={name}>
                {name}
              </span>
              {role && <Badge tone="primary">{role}</Badge>}
            </span>
            {user?.company.company_name && (
              <span className="truncate text-xs text-muted-foreground" title={user.company.company_name}>
                {user.company.company_name}
              </span>
            )}
            {user?.email && (
              <span className="truncate text-xs text-muted-foreground" title={user.email}>
                {user.email}
              </span>
            )}
          </span>
        </DropdownMenuLabel>
        <DropdownMenuSeparator />
        <DropdownMenuGroup>
          {entries.map((entry) => (
            <Entry key={entry.id} entry={entry} noWorkplace={noWorkplace} />
          ))}
        </DropdownMenuGroup>
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
