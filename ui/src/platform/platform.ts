import { useCallback } from 'react';
import { runtimeConfig } from '@/config/env';
import { navigateTo } from '@/lib/navigation';
import { classifyExternal, localDownload } from './address';
import { findBridge } from './desktop/bridge';
import { inertNotifications, inertSupportChat, unavailableGoogleAuth } from './inert-services';
import { previewState } from './preview';
import { guardedReload } from './reload';
import { createSecretStore } from './secret-store';
import { createKeyValueStore, localArea } from './storage';
import type { Platform } from './types';
import { writeTextWeb } from './web/clipboard';
import { ensureMediaPermissions } from './web/media';
import { printElementWeb, printHtmlWeb } from './web/print-frame';
import { createRealtime } from './web/realtime';
import { clickDownloadLink, saveFileWeb } from './web/save-file';

/** Fails a lazily loaded module? Reload once (guarded) and keep the error from surfacing when we do. */
function installModuleLoadGuard(target: Platform): void {
  window.addEventListener('vite:preloadError', (event) => {
    if (target.reloadApp('modül yüklenemedi')) event.preventDefault();
  });
}

function openExternalWeb(address: string): void {
  const target = classifyExternal(address, window.location.href);
  if (!target) return;
  if (target.kind === 'handoff') window.location.href = target.url.href;
  else window.open(target.url.href, '_blank', 'noopener');
}

async function downloadUrlWeb(platform: Platform, address: string, filename?: string): Promise<void> {
  const url = localDownload(address, platform.openExternal);
  if (url) clickDownloadLink(url.href, filename ?? '');
}

export function createPlatform(): Platform {
  const storage = createKeyValueStore(localArea);
  // The boot's "Tekrar Dene" runs init again: install the guard and the adapter once only.
  let guardInstalled = false;
  let desktopApplied = false;
  const platform: Platform = {
    kind: 'web',
    features: { webPush: false, googleSignIn: false, supportChat: false, tour: false, fileDrop: false, newWindow: false },
    async init() {
      const { flags } = runtimeConfig();
      // Push, Google sign-in and the support chat need service identifiers this build does not carry.
      Object.assign(platform.features, { tour: flags.tour, fileDrop: true, newWindow: true });
      if (!guardInstalled) {
        installModuleLoadGuard(platform);
        guardInstalled = true;
      }
      if (!desktopApplied && findBridge()) {
        const { applyDesktopPlatform } = await import('./desktop/apply');
        applyDesktopPlatform(platform);
        desktopApplied = true;
      }
    },
    storage,
    authStorage: storage,
    secretStore: createSecretStore(),
    clipboard: { writeText: writeTextWeb },
    openExternal: openExternalWeb,
    openInternal: (path) => navigateTo(path),
    reloadApp: (reason) => guardedReload(reason),
    previewHtml: (html, options) => previewState.open(html, options),
    usePrint: ({ contentRef, documentTitle, pageStyle }) =>
      useCallback(() => {
        const element = contentRef.current;
        if (element) printElementWeb(element, { documentTitle, pageStyle });
      }, [contentRef, documentTitle, pageStyle]),
    printHtml: printHtmlWeb,
    saveFile: saveFileWeb,
    downloadUrl: (address, filename) => downloadUrlWeb(platform, address, filename),
    notifications: inertNotifications(),
    auth: unavailableGoogleAuth('unconfigured', 'Google ile giriş bu sürümde yapılandırılmamış.'),
    media: { ensurePermissions: ensureMediaPermissions },
    realtime: createRealtime(),
    supportChat: inertSupportChat(),
  };
  return platform;
}

/** The UI's only door to the machine. */
export const platform: Platform = createPlatform();
