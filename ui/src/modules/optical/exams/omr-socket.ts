// The OMR socket, shared by its users and closed when the last one leaves.
import { useEffect, useState } from 'react';
import type { Socket } from 'socket.io-client';
import { runtimeConfig } from '@/config/env';
import { platform } from '@/platform/platform';

const users = new Map<string, number>();

/** Takes a share of the connection to `url`; the release closes it when no one else holds a share. */
export function acquireSocket(url: string, connect: (url: string) => Promise<Socket> = (u) => platform.realtime.connect(u)) {
  users.set(url, (users.get(url) ?? 0) + 1);
  let released = false;
  const socket = connect(url);
  socket.catch(() => console.warn('Optik okuyucu soketi açılamadı'));
  return {
    socket,
    release() {
      if (released) return;
      released = true;
      const left = (users.get(url) ?? 1) - 1;
      if (left > 0) {
        users.set(url, left);
        return;
      }
      users.delete(url);
      socket.then((s) => s.disconnect(), () => undefined);
    },
  };
}

/** The socket while `enabled`; null before it connected or when it failed. */
export function useOmrSocket(enabled: boolean): Socket | null {
  const [socket, setSocket] = useState<Socket | null>(null);
  useEffect(() => {
    if (!enabled) return;
    const share = acquireSocket(runtimeConfig().omrSocketUrl);
    let live = true;
    share.socket.then((s) => live && setSocket(s), () => undefined);
    return () => {
      live = false;
      setSocket(null);
      share.release();
    };
  }, [enabled]);
  return socket;
}
