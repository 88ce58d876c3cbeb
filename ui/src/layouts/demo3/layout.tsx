import { CompanyName } from '@/components/app/chrome/top-bar/company-name';
import { TopBarActions } from '@/components/app/chrome/top-bar/top-bar-actions';
import { SearchButton } from '@/components/app/chrome/search/search-button';
import { useAppMenu } from '../menu/menu-context';
import { Brand } from '../shared/brand';
import { HorizontalMenu } from '../shared/horizontal-menu';
import { LayoutFrame, NarrowLayout, PageContent } from '../shared/layout-frame';
import { topLevelNodes } from '../shared/nav-tree';
import { QuickLinks } from '../shared/quick-links';
import { useIsWide } from '../shared/use-media';

/** "Kompakt Çerçeve": a slim icon strip of quick links, a tab menu on top, the page in a white card on grey. */
export default function Demo3Layout() {
  const wide = useIsWide();
  const menu = useAppMenu();
  if (!wide) return <NarrowLayout id="demo3" />;
  return (
    <LayoutFrame id="demo3" className="flex h-screen overflow-hidden bg-muted">
      <aside className="flex w-16 shrink-0 flex-col items-center gap-3 border-r border-border bg-background py-3" data-sidebar="">
        <Brand mark />
        <div className="h-px w-8 bg-border" />
        <QuickLinks variant="icons" />
        <div className="mt-auto">
          <SearchButton />
        </div>
      </aside>
      <div className="flex min-w-0 flex-1 flex-col">
        <header className="flex h-14 shrink-0 items-center gap-3 border-b border-border bg-background px-4">
          <CompanyName className="max-w-56 shrink-0" />
          <div className="h-6 w-px shrink-0 bg-border" />
          <HorizontalMenu nodes={topLevelNodes(menu)} />
          <TopBarActions omit={['search']} className="shrink-0" />
        </header>
        <div className="flex-1 overflow-y-auto p-4" data-scroll-container="">
          <div className="min-h-full rounded-xl border border-border bg-background shadow-xs">
            <PageContent />
          </div>
        </div>
      </div>
    </LayoutFrame>
  );
}
