import { Building2, ChevronsUpDown } from 'lucide-react';
import { cn, focusRing } from '@/components/ui/cn';
import { DropdownMenu, DropdownMenuContent, DropdownMenuLabel, DropdownMenuTrigger } from '@/components/ui/dropdown-menu';
import { useBranchSwitcher } from '@/layouts/menu/use-branch-switcher';
import { BranchItems } from './user-menu';

/** The institution's name; a switcher when the user may change branch and has more than one. */
export function CompanyName({ className }: { className?: string }) {
  const switcher = useBranchSwitcher();
  const name = switcher.companyName.trim();
  if (!name) return null;
  const text = (
    <>
      <Building2 aria-hidden className="size-4 shrink-0 opacity-70" />
      <span className="truncate" title={name}>
        {name}
      </span>
    </>
  );
  const look = cn('flex min-w-0 items-center gap-2 rounded-md px-2 py-1.5 text-[13px] font-medium', className);
  if (!switcher.isAllowed || switcher.branches.length <= 1) return <div className={look}>{text}</div>;
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <button type="button" className={cn(look, 'cursor-pointer hover:bg-black/5 dark:hover:bg-white/5', focusRing)}>
          {text}
          <ChevronsUpDown aria-hidden className="ml-auto size-3.5 shrink-0 opacity-60" />
        </button>
      </DropdownMenuTrigger>
      <DropdownMenuContent align="start" className="w-64">
        <DropdownMenuLabel>{switcher.title}</DropdownMenuLabel>
        <BranchItems />
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
