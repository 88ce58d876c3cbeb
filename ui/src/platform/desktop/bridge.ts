/** The command bridge the desktop shell injects before any page script runs. */
export interface InvokeOptions {
  headers?: Record<string, string>;
}

export interface DesktopBridge {
  invoke(command: string, payload?: unknown, options?: InvokeOptions): Promise<unknown>;
}

export const BRIDGE_GLOBAL = '__TARVONA_BRIDGE__';

export function findBridge(scope: object = globalThis): DesktopBridge | null {
  const candidate = (scope as Record<string, unknown>)[BRIDGE_GLOBAL] as Partial<DesktopBridge> | undefined;
  return candidate && typeof candidate.invoke === 'function' ? (candidate as DesktopBridge) : null;
}

/** Shell commands reject with a text; turn it into an Error that keeps exactly that text. */
export function commandError(reason: unknown): Error {
  if (reason instanceof Error) return reason;
  return new Error(typeof reason === 'string' ? reason : String(reason));
}
