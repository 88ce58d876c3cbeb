import { useEffect, type ReactNode } from 'react';
import { Outlet } from 'react-router-dom';
import { Banners } from '@/components/app/chrome/banners';
import { useSearchShortcut } from '@/components/app/chrome/search/use-search-shortcut';
import { useTour } from '@/components/app/chrome/tour/use-tour';
import { TopBarActions } from '@/components/app/chrome/top-bar/top-bar-actions';
import { cn } from '@/components/ui/cn';
import { useContentWidth } from '@/config/appearance-hooks';
import type { LayoutId } from '../catalogue';
import { AppFooter } from './app-footer';
import ChromeOverlays from './chrome-overlays';
import { Brand } from './brand';
import { MenuDrawer } from './drawer';
import { useIsWide } from './use-media';

/** What every layout shares: the body mark, the search shortcut and the chrome's overlays. */
export function LayoutFrame({ id, className, children }: { id: LayoutId; className?: string; children: ReactNode }) {
  const wide = useIsWide();
  useSearchShortcut();
  useTour();
  useEffect(() => {
    document.body.dataset.layout = id;
    return () => {
      delete document.body.dataset.layout;
    };
  }, [id]);
  return (
    // Below 64rem the sidebars the tour explains are folded away, so it leaves the narrow chrome out.
    <div className={cn('min-h-screen text-foreground', className)} data-layout-root={id} data-tour-off={wide ? undefined : ''}>
      {children}
      <ChromeOverlays />
    </div>
  );
}

/** Banners, the page and the footer at the chosen content width. */
export function PageContent({ className, footer = true }: { className?: string; footer?: boolean }) {
  const width = useContentWidth();
  return (
    <div className={cn('mx-auto flex w-full flex-col px-4 pt-5 sm:px-6 lg:px-8', width === 'fixed' && 'max-w-[1320px]', className)} data-width={width}>
      <Banners />
      <main className="min-w-0 flex-1" id="page">
        <Outlet />
      </main>
      {footer && <AppFooter className="mt-8 border-t border-border" />}
    </div>
  );
}

/** Below 64rem every layout shows this bar in place of its own sidebar. */
export function MobileBar() {
  return (
    <header className="sticky top-0 z-30 flex h-14 items-center gap-2 border-b border-border bg-background/95 px-3 backdrop-blur lg:hidden">
      <MenuDrawer />
      <Brand />
      <TopBarActions omit={['website']} className="ml-auto" />
    </header>
  );
}

/** Every layout below 64rem: the bar with the drawer, and the page scrolling with the window. */
export function NarrowLayout({ id }: { id: LayoutId }) {
  return (
    <LayoutFrame id={id} className="bg-muted">
      <MobileBar />
      <PageContent />
    </LayoutFrame>
  );
}
