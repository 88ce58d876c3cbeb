import { useEffect, useState } from 'react';
import { Link, useLocation } from 'react-router-dom';
import { SearchField } from '@/components/app/chrome/search/search-button';
import { CompanyName } from '@/components/app/chrome/top-bar/company-name';
import { MessagesLink } from '@/components/app/chrome/top-bar/messages-link';
import { NotificationsBell } from '@/components/app/chrome/top-bar/notifications-bell';
import { ThemeMenu } from '@/components/app/chrome/top-bar/theme-menu';
import { UserMenu } from '@/components/app/chrome/top-bar/user-menu';
import { WebSiteButton } from '@/components/app/chrome/top-bar/web-site-button';
import { cn, focusRing } from '@/components/ui/cn';
import { Tooltip } from '@/components/ui/tooltip';
import { useActiveMatch, useAppMenu } from '../menu/menu-context';
import type { MenuGroup } from '../menu/types';
import { Brand } from '../shared/brand';
import { MenuIcon } from '../shared/icons';
import { LayoutFrame, NarrowLayout, PageContent } from '../shared/layout-frame';
import { NavList, topLevelNodes } from '../shared/nav-tree';
import { QuickLinks } from '../shared/quick-links';
import { useIsWide } from '../shared/use-media';

const railClass = (selected: boolean) =>
  cn(
    'flex size-11 cursor-pointer items-center justify-center rounded-xl text-foreground/60 transition-colors hover:bg-accent hover:text-foreground [&_svg]:size-5',
    selected && 'bg-primary text-primary-foreground shadow-sm hover:bg-primary hover:text-primary-foreground',
    focusRing,
  );

/** "Çift Sütun": an icon rail picks the module, the second column lists its pages; no top bar. */
export default function Demo4Layout() {
  const wide = useIsWide();
  const nodes = topLevelNodes(useAppMenu());
  const active = useActiveMatch();
  const { pathname } = useLocation();
  const [picked, setPicked] = useState<string | null>(null);
  useEffect(() => setPicked(null), [pathname]);

  if (!wide) return <NarrowLayout id="demo4" />;

  const activeTop = active?.source === 'sidebar' ? active.trail[0]?.id : undefined;
  const groups = nodes.filter((node): node is MenuGroup => node.kind === 'group');
  const shown = groups.find((group) => group.id === (picked ?? activeTop)) ?? null;

  return (
    <LayoutFrame id="demo4" className="flex h-screen overflow-hidden bg-muted">
      <aside className="flex w-[76px] shrink-0 flex-col items-center gap-2 border-r border-border bg-background py-3" data-sidebar="">
        <Brand mark />
        <nav aria-label="Modüller" className="mt-2 flex flex-1 flex-col items-center gap-1.5 overflow-y-auto px-2">
          {nodes.map((node) => {
            const selected = node.id === (shown?.id ?? activeTop);
            return (
              <Tooltip key={node.id} content={node.title} side="right">
                {node.kind === 'item' ? (
                  <Link to={node.path} aria-label={node.title} data-tour={node.tourId} aria-current={selected ? 'page' : undefined} className={railClass(selected)}>
                    <MenuIcon role={node.icon} />
                  </Link>
                ) : (
                  <button type="button" aria-label={node.title} aria-pressed={selected} data-tour={node.tourId} onClick={() => setPicked(node.id)} className={railClass(selected)}>
                    <MenuIcon role={node.icon} />
                  </button>
                )}
              </Tooltip>
            );
          })}
        </nav>
        <div className="flex flex-col items-center gap-1 border-t border-border pt-2">
          <NotificationsBell />
          <MessagesLink />
          <ThemeMenu />
          <UserMenu />
        </div>
      </aside>
      <aside className="flex w-64 shrink-0 flex-col border-r border-border bg-background/60" aria-label="Sayfalar">
        <div className="flex flex-col gap-3 px-4 pt-4 pb-3">
          <CompanyName className="-mx-2" />
          <SearchField />
        </div>
        <div className="flex-1 overflow-y-auto px-3 pb-4">
          <nav aria-label={shown?.title ?? 'Genel'}>
            <div className="flex items-center gap-2 px-2.5 pt-1 pb-2 text-sm font-semibold">
              <MenuIcon role={shown?.icon} />
              {shown?.title ?? 'Genel'}
            </div>
            {/* Without a chosen module the column offers the entries that stand alone on the rail. */}
            <NavList nodes={shown?.children ?? nodes.filter((node) => node.kind === 'item')} />
          </nav>
        </div>
        <div className="border-t border-border px-3 py-3">
          <QuickLinks variant="list" />
          <div className="mt-2 px-1">
            <WebSiteButton />
          </div>
        </div>
      </aside>
      <div className="min-w-0 flex-1 overflow-y-auto" data-scroll-container="">
        <PageContent />
      </div>
    </LayoutFrame>
  );
}
