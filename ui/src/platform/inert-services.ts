import type { NotificationsFacade, PlatformAuth, SupportChat } from './types';

/**
 * Services that need a push, sign-in or chat configuration this build does not carry (and that the desktop
 * never offers): present, harmless, and reporting themselves unavailable.
 */
export const inertNotifications = (): NotificationsFacade => ({
  isSupported: () => false,
  init: async () => {},
  registerToken: async () => null,
  onMessage: () => () => {},
  showNative: async () => {},
  teardown: () => {},
});

export const inertSupportChat = (): SupportChat => ({
  load: async () => {},
  unload: () => {},
  identify: () => {},
});

export class GoogleSignInError extends Error {
  override name = 'GoogleSignInError';
  constructor(
    readonly code: 'unavailable' | 'unconfigured',
    message: string,
  ) {
    super(message);
  }
}

export const unavailableGoogleAuth = (code: GoogleSignInError['code'], message: string): PlatformAuth => ({
  signInWithGoogle: () => Promise.reject(new GoogleSignInError(code, message)),
  preloadGoogle: async () => {},
});
