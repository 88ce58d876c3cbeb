import { SearchField } from '@/components/app/chrome/search/search-button';
import { CompanyName } from '@/components/app/chrome/top-bar/company-name';
import { TopBarActions } from '@/components/app/chrome/top-bar/top-bar-actions';
import { UserMenu, fullNameOf } from '@/components/app/chrome/top-bar/user-menu';
import { useSessionUser } from '@/auth/hooks';
import { useAppMenu } from '../menu/menu-context';
import { Brand } from '../shared/brand';
import { LayoutFrame, NarrowLayout, PageContent } from '../shared/layout-frame';
import { SectionedNav } from '../shared/nav-tree';
import { QuickLinks } from '../shared/quick-links';
import { useIsWide } from '../shared/use-media';

/** "Çalışma Alanı": a soft grey sidebar with its search field and the profile at the bottom; the page sits in a card. */
export default function Demo6Layout() {
  const wide = useIsWide();
  const menu = useAppMenu();
  const user = useSessionUser();
  if (!wide) return <NarrowLayout id="demo6" />;
  return (
    <LayoutFrame id="demo6" className="flex h-screen overflow-hidden bg-muted">
      <aside className="flex w-[264px] shrink-0 flex-col gap-3 px-3 py-4" data-sidebar="">
        <div className="px-2">
          <Brand />
        </div>
        <CompanyName />
        <SearchField />
        <div className="-mx-1 flex-1 overflow-y-auto px-1">
          <SectionedNav sections={menu.sections} tone="soft" />
        </div>
        <div className="flex items-center gap-2 rounded-lg border border-border bg-background p-2 shadow-xs">
          <UserMenu withTheme />
          <div className="flex min-w-0 flex-col">
            <span className="truncate text-[13px] font-medium">{fullNameOf(user)}</span>
            <span className="truncate text-[11px] text-muted-foreground">{user?.email ?? ''}</span>
          </div>
        </div>
      </aside>
      <div className="my-2 mr-2 flex min-w-0 flex-1 flex-col overflow-hidden rounded-xl border border-border bg-background shadow-sm">
        <header className="flex h-14 shrink-0 items-center gap-3 border-b border-border px-6">
          <QuickLinks variant="dropdown" className="-ml-2.5" />
          <TopBarActions omit={['search', 'theme', 'user']} className="ml-auto" />
        </header>
        <div className="flex-1 overflow-y-auto" data-scroll-container="">
          <PageContent />
        </div>
      </div>
    </LayoutFrame>
  );
}
