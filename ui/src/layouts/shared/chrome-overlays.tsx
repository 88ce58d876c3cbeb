import { AppearancePanel } from '@/components/app/chrome/appearance-panel';
import { GlobalSearch } from '@/components/app/chrome/search/global-search';

/** The chrome's dialogs: global search and the appearance panel. */
export default function ChromeOverlays() {
  return (
    <>
      <GlobalSearch />
      <AppearancePanel />
    </>
  );
}
