import { ChevronDown, Zap } from 'lucide-react';
import { Link, useNavigate } from 'react-router-dom';
import { Tooltip } from '@/components/ui/tooltip';
import { cn, focusRing } from '@/components/ui/cn';
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from '@/components/ui/dropdown-menu';
import { useActiveMatch, useAppMenu } from '../menu/menu-context';
import { MenuIcon } from './icons';
import { ItemExtras } from './nav-tree';

export type QuickLinksVariant = 'list' | 'inline' | 'icons' | 'dropdown';

/** The quick links as a list, an inline bar, an icon strip or the "Kısayollar" drop-down. */
export function QuickLinks({ variant, onNavigate, className }: { variant: QuickLinksVariant; onNavigate?: () => void; className?: string }) {
  const links = useAppMenu().quickLinks;
  const activeId = useActiveMatch()?.leaf.id;
  const navigate = useNavigate();
  if (links.length === 0) return null;

  if (variant === 'dropdown') {
    return (
      <DropdownMenu>
        <DropdownMenuTrigger asChild>
          <button type="button" className={cn('flex h-9 cursor-pointer items-center gap-1.5 rounded-md px-2.5 text-[13px] font-medium hover:bg-accent', focusRing, className)}>
            <Zap aria-hidden className="size-4" />
            Kısayollar
            <ChevronDown aria-hidden className="size-3.5 opacity-60" />
          </button>
        </DropdownMenuTrigger>
        <DropdownMenuContent align="start">
          {links.map((link) => (
            <DropdownMenuItem key={link.id} onSelect={() => navigate(link.path)} data-tour={link.tourId}>
              <MenuIcon role={link.icon} />
              {link.title}
              <ItemExtras item={link} />
            </DropdownMenuItem>
          ))}
        </DropdownMenuContent>
      </DropdownMenu>
    );
  }

  if (variant === 'icons') {
    return (
      <ul className={cn('m-0 flex list-none flex-col items-center gap-1 p-0', className)} aria-label="Kısayollar">
        {links.map((link) => (
          <li key={link.id}>
            <Tooltip content={link.title} side="right">
              <Link
                to={link.path}
                aria-label={link.title}
                aria-current={link.id === activeId ? 'page' : undefined}
                data-tour={link.tourId}
                className={cn(
                  'relative flex size-9 items-center justify-center rounded-md text-muted-foreground hover:bg-accent hover:text-foreground [&_svg]:size-[18px]',
                  link.id === activeId && 'bg-primary/10 text-primary',
                  focusRing,
                )}
              >
                <MenuIcon role={link.icon} />
                {link.indicator === 'success-pulse' && <span aria-hidden className="absolute top-1.5 right-1.5 size-1.5 animate-pulse rounded-full bg-emerald-500" />}
              </Link>
            </Tooltip>
          </li>
        ))}
      </ul>
    );
  }

  const inline = variant === 'inline';
  return (
    <nav aria-label="Kısayollar" className={className}>
      {!inline && <div className="px-2.5 pb-1 text-[11px] font-semibold tracking-wider text-muted-foreground uppercase">Kısayollar</div>}
      <ul className={cn('m-0 flex list-none gap-0.5 p-0', inline ? 'items-center gap-1' : 'flex-col')}>
        {links.map((link) => (
          <li key={link.id}>
            <Link
              to={link.path}
              onClick={onNavigate}
              data-tour={link.tourId}
              aria-current={link.id === activeId ? 'page' : undefined}
              className={cn(
                'flex items-center gap-2 rounded-md text-[13px] whitespace-nowrap text-foreground/75 hover:bg-accent hover:text-foreground',
                inline ? 'h-8 px-2.5' : 'px-2.5 py-1.5',
                link.id === activeId && 'bg-primary/10 font-medium text-primary',
                focusRing,
              )}
            >
              <MenuIcon role={link.icon} />
              {link.title}
              <ItemExtras item={link} />
            </Link>
          </li>
        ))}
      </ul>
    </nav>
  );
}
