import { SearchField } from '@/components/app/chrome/search/search-button';
import { CompanyName } from '@/components/app/chrome/top-bar/company-name';
import { TopBarActions } from '@/components/app/chrome/top-bar/top-bar-actions';
import { useAppMenu } from '../menu/menu-context';
import { Brand } from '../shared/brand';
import { LayoutFrame, NarrowLayout, PageContent } from '../shared/layout-frame';
import { SectionedNav } from '../shared/nav-tree';
import { QuickLinks } from '../shared/quick-links';
import { useIsWide } from '../shared/use-media';

/** "Koyu Kenar": a sidebar dark in both themes beside a rounded content panel that scrolls on its own. */
export default function Demo10Layout() {
  const wide = useIsWide();
  const menu = useAppMenu();
  if (!wide) return <NarrowLayout id="demo10" />;
  return (
    <LayoutFrame id="demo10" className="flex h-screen overflow-hidden bg-zinc-950">
      <aside className="flex w-64 shrink-0 flex-col text-zinc-300" data-sidebar="">
        <div className="flex h-16 shrink-0 items-center px-5">
          <Brand inverted />
        </div>
        <CompanyName className="mx-3 mb-2 text-zinc-200" />
        <div className="flex-1 overflow-y-auto px-3 pb-4 [color-scheme:dark]">
          <SectionedNav sections={menu.sections} tone="dark" />
        </div>
      </aside>
      <div className="my-2 mr-2 flex min-w-0 flex-1 flex-col overflow-hidden rounded-2xl bg-background shadow-xl ring-1 ring-black/5 dark:bg-zinc-900 dark:ring-white/10">
        <header className="flex h-16 shrink-0 items-center gap-3 border-b border-border px-6">
          <SearchField className="max-w-72" />
          <QuickLinks variant="dropdown" />
          <TopBarActions omit={['search']} className="ml-auto" />
        </header>
        <div className="flex-1 overflow-y-auto" data-scroll-container="">
          <PageContent />
        </div>
      </div>
    </LayoutFrame>
  );
}
