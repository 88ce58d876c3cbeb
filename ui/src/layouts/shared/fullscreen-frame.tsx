import { lazy, Suspense } from 'react';
import { Outlet } from 'react-router-dom';
import { useSearchShortcut } from '@/components/app/chrome/search/use-search-shortcut';
import { MenuProvider } from '../menu/menu-context';

// Loaded with the first full-screen page, not with the first screen.
const ChromeOverlays = lazy(() => import('./chrome-overlays'));

function Frame() {
  useSearchShortcut();
  return (
    <div className="flex h-screen flex-col overflow-hidden bg-background text-foreground" data-fullscreen-frame="">
      <div className="min-h-0 flex-1 overflow-y-auto">
        <Outlet />
      </div>
      <Suspense fallback={null}>
        <ChromeOverlays />
      </Suspense>
    </div>
  );
}

/** Page-wide frame of full-screen routes: the page header draws its own bar, the content scrolls inside. */
export function FullScreenFrame() {
  return (
    <MenuProvider>
      <Frame />
    </MenuProvider>
  );
}
