import { useCallback } from 'react';
import { classifyExternal, DEFAULT_FILE_NAME, fileNameFromAddress, localDownload } from '../address';
import { inertNotifications, inertSupportChat, unavailableGoogleAuth } from '../inert-services';
import type { FileData, Platform } from '../types';
import { writeTextWeb } from '../web/clipboard';
import { commandError, findBridge, type DesktopBridge } from './bridge';
import { installLinkInterception } from './link-interception';
import { printHtmlDesktop } from './print-html';
import { printElementDesktop } from './print-root';

const GOOGLE_UNAVAILABLE =
  'Google ile giriş masaüstü uygulamasında kullanılamıyor. Lütfen e-posta ve şifrenizle giriş yapın.';

async function toBytes(data: FileData): Promise<Uint8Array> {
  if (typeof data === 'string') return new TextEncoder().encode(data);
  if (data instanceof Blob) return new Uint8Array(await data.arrayBuffer());
  if (data instanceof ArrayBuffer) return new Uint8Array(data);
  return new Uint8Array(data.buffer, data.byteOffset, data.byteLength);
}

async function invoke(bridge: DesktopBridge, ...args: Parameters<DesktopBridge['invoke']>): Promise<unknown> {
  try {
    return await bridge.invoke(...args);
  } catch (reason) {
    throw commandError(reason);
  }
}

/** Replaces the members the desktop shell serves itself; called once by `platform.init()` inside the shell. */
export function applyDesktopPlatform(platform: Platform, bridge: DesktopBridge | null = findBridge()): void {
  if (!bridge) throw new Error('applyDesktopPlatform: masaüstü köprüsü bulunamadı.');
  platform.kind = 'desktop';
  Object.assign(platform.features, { webPush: false, googleSignIn: false, supportChat: false, newWindow: false });

  platform.clipboard = {
    async writeText(text) {
      try {
        await invoke(bridge, 'copy_text', { text });
      } catch {
        await writeTextWeb(text);
      }
    },
  };

  platform.openExternal = (address) => {
    const target = classifyExternal(address, window.location.href);
    if (!target) return;
    invoke(bridge, 'open_external', { url: target.url.href }).catch((error: unknown) =>
      console.warn('platform.openExternal: bağlantı açılamadı.', error),
    );
  };

  platform.saveFile = async ({ data, filename }) => {
    const bytes = await toBytes(data);
    await invoke(bridge, 'save_file', bytes, {
      headers: { 'x-file-name': encodeURIComponent(filename || DEFAULT_FILE_NAME) },
    });
  };

  platform.downloadUrl = async (address, filename) => {
    const url = localDownload(address, platform.openExternal);
    if (!url) return;
    const response = await fetch(url.href);
    if (!response.ok) throw new Error('Dosya indirilemedi.');
    await platform.saveFile({ data: await response.blob(), filename: filename || fileNameFromAddress(url) });
  };

  platform.usePrint = function usePrintDesktop({ contentRef, documentTitle, pageStyle }) {
    return useCallback(() => {
      const element = contentRef.current;
      if (element) printElementDesktop(element, { documentTitle, pageStyle });
    }, [contentRef, documentTitle, pageStyle]);
  };
  platform.printHtml = printHtmlDesktop;

  platform.notifications = inertNotifications();
  platform.auth = unavailableGoogleAuth('unavailable', GOOGLE_UNAVAILABLE);
  platform.supportChat = inertSupportChat();

  installLinkInterception(document, {
    openExternal: (href) => platform.openExternal(href),
    navigate: (href) => window.location.assign(href),
  });
}
