import { PanelLeftClose, PanelLeftOpen } from 'lucide-react';
import { Link } from 'react-router-dom';
import { SearchField } from '@/components/app/chrome/search/search-button';
import { CompanyName } from '@/components/app/chrome/top-bar/company-name';
import { TopBarActions } from '@/components/app/chrome/top-bar/top-bar-actions';
import { IconAction } from '@/components/app/chrome/top-bar/icon-action';
import { cn, focusRing } from '@/components/ui/cn';
import { Tooltip } from '@/components/ui/tooltip';
import { useAppearance } from '@/config/appearance-hooks';
import { appearanceStore } from '@/config/stores';
import { useActiveMatch, useAppMenu } from '../menu/menu-context';
import type { SidebarNode } from '../menu/types';
import { Brand } from '../shared/brand';
import { MenuIcon } from '../shared/icons';
import { LayoutFrame, NarrowLayout, PageContent } from '../shared/layout-frame';
import { SectionedNav, topLevelNodes } from '../shared/nav-tree';
import { QuickLinks } from '../shared/quick-links';
import { useIsWide } from '../shared/use-media';

const COLLAPSE = 'demo1.sidebarCollapse';

const firstPath = (node: SidebarNode): string => (node.kind === 'item' ? node.path : firstPath(node.children[0]!));

/** Collapsed: one icon per top-level entry; a group leads to its first page. */
function CollapsedNav() {
  const menu = useAppMenu();
  const trailIds = new Set(useActiveMatch()?.trail.map((node) => node.id));
  return (
    <nav aria-label="Ana menü" className="flex flex-col items-center gap-1">
      {topLevelNodes(menu).map((node) => (
        <Tooltip key={node.id} content={node.title} side="right">
          <Link
            to={firstPath(node)}
            aria-label={node.title}
            data-tour={node.tourId}
            aria-current={trailIds.has(node.id) ? 'page' : undefined}
            className={cn(
              'flex size-10 items-center justify-center rounded-lg text-foreground/70 hover:bg-accent hover:text-foreground [&_svg]:size-5',
              trailIds.has(node.id) && 'bg-primary/10 text-primary',
              focusRing,
            )}
          >
            <MenuIcon role={node.icon} />
          </Link>
        </Tooltip>
      ))}
    </nav>
  );
}

/** "Klasik": a wide sidebar that folds to icons, and a slim sticky top bar; the window scrolls. */
export default function Demo1Layout() {
  const wide = useIsWide();
  const menu = useAppMenu();
  const collapsed = useAppearance().options[COLLAPSE] === true;
  const toggle = () => appearanceStore().set({ options: { ...appearanceStore().get().options, [COLLAPSE]: !collapsed } });
  if (!wide) return <NarrowLayout id="demo1" />;
  return (
    <LayoutFrame id="demo1" className="bg-muted">
      <aside
        className={cn('fixed inset-y-0 left-0 z-20 flex flex-col border-r border-border bg-background transition-[width]', collapsed ? 'w-[72px]' : 'w-64')}
        data-sidebar=""
      >
        <div className={cn('flex h-16 shrink-0 items-center border-b border-border', collapsed ? 'justify-center' : 'px-5')}>
          <Brand mark={collapsed} />
        </div>
        <div className="flex-1 overflow-y-auto px-3 py-4">{collapsed ? <CollapsedNav /> : <SectionedNav sections={menu.sections} />}</div>
        <div className={cn('flex shrink-0 border-t border-border p-2', collapsed ? 'justify-center' : 'justify-end')}>
          <IconAction aria-label={collapsed ? 'Menüyü genişlet' : 'Menüyü daralt'} onClick={toggle}>
            {collapsed ? <PanelLeftOpen aria-hidden /> : <PanelLeftClose aria-hidden />}
          </IconAction>
        </div>
      </aside>
      <div className={cn('flex min-h-screen flex-col', collapsed ? 'pl-[72px]' : 'pl-64')}>
        <header className="sticky top-0 z-10 flex h-16 items-center gap-4 border-b border-border bg-background/95 px-6 backdrop-blur">
          <SearchField className="max-w-64" />
          {/* The inline bar needs the room of a wide window; narrower ones get the drop-down. */}
          <QuickLinks variant="inline" className="hidden min-w-0 2xl:block" />
          <QuickLinks variant="dropdown" className="2xl:hidden" />
          <CompanyName className="ml-auto max-w-72 min-w-0" />
          <TopBarActions omit={['search']} className="shrink-0" />
        </header>
        <PageContent className="flex-1" />
      </div>
    </LayoutFrame>
  );
}
