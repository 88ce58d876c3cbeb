import { setDefaultOptions } from 'date-fns';
import { tr } from 'date-fns/locale/tr';
import { createRoot, type Root } from 'react-dom/client';
import { bootstrapSession } from '@/auth/session';
import { takeLayoutFromAddress } from '@/config/appearance';
import { runtimeConfig } from '@/config/env';
import { appearanceStore, themeStore } from '@/config/stores';
import { LAYOUTS } from '@/layouts/catalogue';
import { platform } from '@/platform/platform';
import { FatalScreen } from '@/shell/fatal-screen';
import { App } from './app';
import { preloadStartingPages, startingPath } from './routes';

/** Layout and starting page begin loading now, in parallel with the first render. */
function preloadStart(): void {
  const appearance = appearanceStore();
  takeLayoutFromAddress(appearance);
  void LAYOUTS[appearance.get().layout].load().catch(() => {});
  preloadStartingPages(startingPath(runtimeConfig().routerMode));
}

async function start(root: Root): Promise<void> {
  // Dates formatted and parsed by every screen follow tr-TR (month and day names, weeks from Monday).
  setDefaultOptions({ locale: tr });
  try {
    await platform.init();
    themeStore();
    await bootstrapSession();
    preloadStart();
  } catch (error) {
    console.error(error);
    root.render(<FatalScreen onRetry={() => void start(root)} />);
    return;
  }
  root.render(<App />);
}

export async function boot(doc: Document = document): Promise<void> {
  const element = doc.getElementById('root');
  if (!element) throw new Error('index.html içinde #root öğesi yok.');
  await start(createRoot(element));
}
