import { Outlet } from 'react-router-dom';
import { AppearancePanel } from '@/components/app/chrome/appearance-panel';
import { GlobalSearch } from '@/components/app/chrome/search/global-search';
import { useSearchShortcut } from '@/components/app/chrome/search/use-search-shortcut';
import { MenuProvider } from '../menu/menu-context';

function Frame() {
  useSearchShortcut();
  return (
    <div className="flex h-screen flex-col overflow-hidden bg-background text-foreground" data-fullscreen-frame="">
      <div className="min-h-0 flex-1 overflow-y-auto">
        <Outlet />
      </div>
      <GlobalSearch />
      <AppearancePanel />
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
