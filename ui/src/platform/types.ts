import type { RefObject } from 'react';
import type { Socket } from 'socket.io-client';
import type { KeyValueStore } from './storage';
import type { SecretStore } from './secret-store';

export interface PlatformFeatures {
  webPush: boolean;
  googleSignIn: boolean;
  supportChat: boolean;
  tour: boolean;
  fileDrop: boolean;
  newWindow: boolean;
}

export type FileData = string | Blob | ArrayBuffer | ArrayBufferView;

export interface SaveFileRequest {
  data: FileData;
  filename: string;
  mime?: string;
}

export interface PrintOptions {
  documentTitle?: string;
  pageStyle?: string;
}

export interface UsePrintOptions extends PrintOptions {
  contentRef: RefObject<HTMLElement | null>;
}

export interface PreviewOptions {
  title?: string;
  printable?: boolean;
  downloadName?: string;
}

export type MediaKind = 'camera' | 'microphone';

export interface NotificationsFacade {
  isSupported(): boolean;
  init(): Promise<void>;
  registerToken(): Promise<string | null>;
  onMessage(listener: (payload: unknown) => void): () => void;
  showNative(title: string, options?: NotificationOptions): Promise<void>;
  teardown(): void;
}

export interface SupportChat {
  load(): Promise<void>;
  unload(): void;
  identify(user: { id: string | number; email?: string; name?: string }): void;
}

export interface PlatformAuth {
  signInWithGoogle(): Promise<never>;
  preloadGoogle(): Promise<void>;
}

export interface Platform {
  kind: 'web' | 'desktop';
  features: PlatformFeatures;
  init(): Promise<void>;
  storage: KeyValueStore;
  authStorage: KeyValueStore;
  secretStore: SecretStore;
  clipboard: { writeText(text: string): Promise<void> };
  openExternal(address: string): void;
  openInternal(path: string): void;
  reloadApp(reason: string): boolean;
  previewHtml(html: string, options?: PreviewOptions): void;
  usePrint(options: UsePrintOptions): () => void;
  printHtml(html: string, options?: PrintOptions): Promise<void>;
  saveFile(request: SaveFileRequest): Promise<void>;
  downloadUrl(address: string, filename?: string): Promise<void>;
  notifications: NotificationsFacade;
  auth: PlatformAuth;
  media: { ensurePermissions(kinds: readonly MediaKind[]): Promise<boolean> };
  realtime: { connect(url: string): Promise<Socket> };
  supportChat: SupportChat;
}
