import { ChevronRight } from 'lucide-react';
import { useState } from 'react';
import { Link } from 'react-router-dom';
import { cn } from '@/components/ui/cn';
import { useReleaseVersion } from '@/components/app/chrome/use-chrome-data';
import { useActiveMatch } from '../menu/menu-context';
import type { AppMenu, MenuItem, MenuSection, SidebarNode } from '../menu/types';
import { MenuIcon } from './icons';

export type NavTone = 'plain' | 'dark' | 'soft';

const TONES: Record<NavTone, { heading: string; entry: string; active: string; group: string; line: string }> = {
  plain: {
    heading: 'text-muted-foreground',
    entry: 'text-foreground/80 hover:bg-accent hover:text-foreground',
    active: 'bg-primary/10 text-primary font-semibold hover:bg-primary/15 hover:text-primary',
    group: 'text-foreground/90 hover:bg-accent',
    line: 'border-border',
  },
  dark: {
    heading: 'text-zinc-500',
    entry: 'text-zinc-300 hover:bg-white/5 hover:text-white',
    active: 'bg-white/10 text-white font-semibold',
    group: 'text-zinc-200 hover:bg-white/5',
    line: 'border-white/10',
  },
  soft: {
    heading: 'text-muted-foreground',
    entry: 'text-foreground/75 hover:bg-background hover:text-foreground',
    active: 'bg-background text-foreground font-semibold shadow-sm',
    group: 'text-foreground/90 hover:bg-background/70',
    line: 'border-border',
  },
};

const ENTRY = 'flex w-full cursor-pointer items-center gap-2.5 rounded-md px-2.5 py-1.5 text-left text-[13px] outline-none transition-colors focus-visible:ring-2 focus-visible:ring-ring';

function contains(node: SidebarNode, id: string | undefined): boolean {
  if (!id) return false;
  return node.kind === 'item' ? node.id === id : node.children.some((child) => contains(child, id));
}

export function ItemExtras({ item }: { item: MenuItem }) {
  const version = useReleaseVersion();
  return (
    <>
      {item.suffix === 'release-version' && version && <span className="ml-auto text-[11px] opacity-70">{version}</span>}
      {item.badge && (
        <span className="ml-auto rounded-full bg-emerald-500/15 px-1.5 py-px text-[10px] font-semibold text-emerald-600 dark:text-emerald-400">
          {item.badge}
        </span>
      )}
      {item.indicator === 'success-pulse' && (
        <span aria-hidden className="relative ml-auto flex size-2">
          <span className="absolute inline-flex size-full animate-ping rounded-full bg-emerald-400 opacity-75" />
          <span className="relative inline-flex size-2 rounded-full bg-emerald-500" />
        </span>
      )}
    </>
  );
}

interface NodeProps {
  node: SidebarNode;
  depth: number;
  tone: NavTone;
  activeId?: string;
  onNavigate?: () => void;
}

function NavNode({ node, depth, tone, activeId, onNavigate }: NodeProps) {
  const styles = TONES[tone];
  const holdsActive = contains(node, activeId);
  const [open, setOpen] = useState<boolean | null>(null);
  const showIcon = depth === 0 || node.kind === 'group';
  if (node.kind === 'item') {
    const active = node.id === activeId;
    return (
      <li>
        <Link
          to={node.path}
          onClick={onNavigate}
          aria-current={active ? 'page' : undefined}
          data-tour={node.tourId}
          data-menu-id={node.id}
          className={cn(ENTRY, styles.entry, active && styles.active, depth > 0 && !showIcon && 'pl-2.5')}
        >
          {showIcon ? <MenuIcon role={node.icon} /> : <span aria-hidden className="size-1 shrink-0 rounded-full bg-current opacity-40" />}
          <span className="truncate">{node.title}</span>
          <ItemExtras item={node} />
        </Link>
      </li>
    );
  }
  const expanded = open ?? holdsActive;
  return (
    <li>
      <button
        type="button"
        aria-expanded={expanded}
        onClick={() => setOpen(!expanded)}
        data-tour={node.tourId}
        data-menu-id={node.id}
        className={cn(ENTRY, styles.group, holdsActive && 'font-semibold')}
      >
        <MenuIcon role={node.icon} />
        <span className="truncate">{node.title}</span>
        {node.badge && <span className="ml-auto text-[10px]">{node.badge}</span>}
        <ChevronRight aria-hidden className={cn('ml-auto size-3.5 shrink-0 opacity-60 transition-transform', expanded && 'rotate-90')} />
      </button>
      {expanded && (
        <ul className={cn('m-0 mt-0.5 ml-4 flex list-none flex-col gap-0.5 border-l p-0 pl-2', styles.line)}>
          {node.children.map((child) => (
            <NavNode key={child.id} node={child} depth={depth + 1} tone={tone} activeId={activeId} onNavigate={onNavigate} />
          ))}
        </ul>
      )}
    </li>
  );
}

/** A list of menu nodes, groups folding open; the group holding the current page starts open. */
export function NavList({ nodes, tone = 'plain', onNavigate }: { nodes: readonly SidebarNode[]; tone?: NavTone; onNavigate?: () => void }) {
  const activeId = useActiveMatch()?.leaf.id;
  return (
    <ul className="m-0 flex list-none flex-col gap-0.5 p-0">
      {nodes.map((node) => (
        <NavNode key={node.id} node={node} depth={0} tone={tone} activeId={activeId} onNavigate={onNavigate} />
      ))}
    </ul>
  );
}

const isMain = (node: SidebarNode) => !(node.kind === 'item' && node.secondary);

/** The top-level entries of every section, without the secondary ones the footer shows. */
export const topLevelNodes = (menu: AppMenu): SidebarNode[] => menu.sections.flatMap((section) => section.children.filter(isMain));

/** Every section of the sidebar with its heading; secondary items are left to the footer. */
export function SectionedNav({ sections, tone = 'plain', onNavigate }: { sections: readonly MenuSection[]; tone?: NavTone; onNavigate?: () => void }) {
  const styles = TONES[tone];
  return (
    <nav aria-label="Ana menü" className="flex flex-col gap-4">
      {sections.map((section) => {
        const nodes = section.children.filter(isMain);
        if (nodes.length === 0) return null;
        return (
          <div key={section.id} className="flex flex-col gap-1">
            {section.heading && <div className={cn('px-2.5 text-[11px] font-semibold tracking-wider uppercase', styles.heading)}>{section.heading}</div>}
            <NavList nodes={nodes} tone={tone} onNavigate={onNavigate} />
          </div>
        );
      })}
    </nav>
  );
}
