import { ChevronDown, MoreHorizontal } from 'lucide-react';
import { DropdownMenu as MenuPrimitive } from 'radix-ui';
import { useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import { Link, useNavigate } from 'react-router-dom';
import { cn, focusRing } from '@/components/ui/cn';
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from '@/components/ui/dropdown-menu';
import { floatingPanelClass } from '@/components/ui/popover';
import { useActiveMatch } from '../menu/menu-context';
import type { SidebarNode } from '../menu/types';
import { MenuIcon } from './icons';
import { visibleCount } from './overflow-fit';

const GAP = 4;

const tabClass = (active: boolean) =>
  cn(
    'flex h-9 shrink-0 cursor-pointer items-center gap-1.5 rounded-md px-3 text-[13px] font-medium whitespace-nowrap text-foreground/70 transition-colors hover:bg-accent hover:text-foreground data-[state=open]:bg-accent [&_svg]:size-4',
    active && 'bg-primary/10 text-primary hover:bg-primary/15 hover:text-primary',
    focusRing,
  );

/** A group's pages as menu rows; nested groups become labelled blocks or sub-menus. */
function GroupItems({ nodes, activeId }: { nodes: readonly SidebarNode[]; activeId?: string }) {
  const navigate = useNavigate();
  return nodes.map((node) =>
    node.kind === 'item' ? (
      <DropdownMenuItem key={node.id} onSelect={() => navigate(node.path)} aria-current={node.id === activeId ? 'page' : undefined} className={cn(node.id === activeId && 'font-semibold text-primary')}>
        {node.title}
        {node.badge && <span className="ml-auto text-[10px] font-semibold text-emerald-600">{node.badge}</span>}
      </DropdownMenuItem>
    ) : (
      <MenuPrimitive.Sub key={node.id}>
        <MenuPrimitive.SubTrigger className="flex cursor-pointer items-center gap-2 rounded-sm px-2 py-1.5 text-sm outline-none select-none data-[highlighted]:bg-accent data-[state=open]:bg-accent [&_svg]:size-4">
          <MenuIcon role={node.icon} />
          {node.title}
          <ChevronDown aria-hidden className="ml-auto -rotate-90 opacity-60" />
        </MenuPrimitive.SubTrigger>
        <MenuPrimitive.Portal>
          <MenuPrimitive.SubContent sideOffset={6} className={cn(floatingPanelClass, 'min-w-48 p-1')}>
            <GroupItems nodes={node.children} activeId={activeId} />
          </MenuPrimitive.SubContent>
        </MenuPrimitive.Portal>
      </MenuPrimitive.Sub>
    ),
  );
}

function Entry({ node, trailIds, activeId }: { node: SidebarNode; trailIds: Set<string>; activeId?: string }) {
  const active = trailIds.has(node.id);
  if (node.kind === 'item') {
    return (
      <Link to={node.path} className={tabClass(active)} data-tour={node.tourId} aria-current={active ? 'page' : undefined}>
        <MenuIcon role={node.icon} />
        {node.title}
      </Link>
    );
  }
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <button type="button" className={tabClass(active)} data-tour={node.tourId}>
          <MenuIcon role={node.icon} />
          {node.title}
          <ChevronDown aria-hidden className="size-3.5! opacity-60" />
        </button>
      </DropdownMenuTrigger>
      <DropdownMenuContent align="start" className="min-w-52">
        <GroupItems nodes={node.children} activeId={activeId} />
      </DropdownMenuContent>
    </DropdownMenu>
  );
}

/**
 * Top-level entries in one row. Each entry's width is measured in an invisible copy of the row; what does not
 * fit beside "Daha Fazla" moves into its drop-down. Measuring repeats on every resize.
 */
export function HorizontalMenu({ nodes, className }: { nodes: readonly SidebarNode[]; className?: string }) {
  const active = useActiveMatch();
  const trailIds = new Set(active?.trail.map((node) => node.id));
  const activeId = active?.leaf.id;
  const barRef = useRef<HTMLDivElement>(null);
  const measureRef = useRef<HTMLDivElement>(null);
  const moreRef = useRef<HTMLButtonElement>(null);
  const moreWidth = useRef<number | null>(null);
  const [count, setCount] = useState(nodes.length);

  useLayoutEffect(() => {
    const bar = barRef.current;
    const measure = measureRef.current;
    if (!bar || !measure) return;
    const fit = () => {
      if (moreRef.current) moreWidth.current = moreRef.current.offsetWidth;
      const widths = [...measure.children].map((child) => (child as HTMLElement).getBoundingClientRect().width);
      setCount(visibleCount(widths, bar.clientWidth, GAP, moreWidth.current));
    };
    fit();
    const observer = new ResizeObserver(fit);
    observer.observe(bar);
    return () => observer.disconnect();
  }, [nodes]);

  const visible = nodes.slice(0, count);
  const rest = nodes.slice(count);
  const copies: ReactNode = nodes.map((node) => (
    <span key={node.id} className={tabClass(false)}>
      <MenuIcon role={node.icon} />
      {node.title}
      {node.kind === 'group' && <ChevronDown aria-hidden className="size-3.5! opacity-60" />}
    </span>
  ));

  return (
    <div ref={barRef} className={cn('relative min-w-0 flex-1 overflow-hidden', className)}>
      <div ref={measureRef} aria-hidden className="pointer-events-none invisible absolute flex gap-1" data-measure="">
        {copies}
      </div>
      <nav aria-label="Ana menü" className="flex items-center gap-1">
        {visible.map((node) => (
          <Entry key={node.id} node={node} trailIds={trailIds} activeId={activeId} />
        ))}
        {rest.length > 0 && (
          <DropdownMenu>
            <DropdownMenuTrigger asChild>
              <button ref={moreRef} type="button" className={tabClass(rest.some((node) => trailIds.has(node.id)))}>
                <MoreHorizontal aria-hidden />
                Daha Fazla
              </button>
            </DropdownMenuTrigger>
            <DropdownMenuContent align="end" className="min-w-56">
              <GroupItems nodes={rest} activeId={activeId} />
            </DropdownMenuContent>
          </DropdownMenu>
        )}
      </nav>
    </div>
  );
}
