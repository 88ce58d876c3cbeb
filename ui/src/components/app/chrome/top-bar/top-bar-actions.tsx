import { cn } from '@/components/ui/cn';
import { SearchButton } from '../search/search-button';
import { MessagesLink } from './messages-link';
import { NotificationsBell } from './notifications-bell';
import { ThemeMenu } from './theme-menu';
import { UserMenu } from './user-menu';
import { WebSiteButton } from './web-site-button';

export type TopBarAction = 'website' | 'search' | 'notifications' | 'messages' | 'theme' | 'user';

/** The top-bar actions in their fixed order; a layout leaves out what it shows elsewhere. */
export function TopBarActions({ omit = [], className, showName = false }: { omit?: readonly TopBarAction[]; className?: string; showName?: boolean }) {
  const shows = (action: TopBarAction) => !omit.includes(action);
  return (
    <div className={cn('flex items-center gap-1', className)}>
      {shows('website') && <WebSiteButton />}
      {shows('search') && <SearchButton />}
      {shows('notifications') && <NotificationsBell />}
      {shows('messages') && <MessagesLink />}
      {shows('theme') && <ThemeMenu />}
      {shows('user') && <UserMenu withTheme={!shows('theme')} showName={showName} />}
    </div>
  );
}
