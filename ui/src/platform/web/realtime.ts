import type { Socket } from 'socket.io-client';

/** One socket client per address; the client library is loaded on first use. */
export function createRealtime() {
  const sockets = new Map<string, Promise<Socket>>();
  return {
    connect(url: string): Promise<Socket> {
      const existing = sockets.get(url);
      if (existing) {
        return existing.then((socket) => {
          if (!socket.active) socket.connect();
          return socket;
        });
      }
      const created = import('socket.io-client').then(({ io }) =>
        io(url, { transports: ['websocket'], path: '/socket.io/' }),
      );
      sockets.set(url, created);
      // A failed load is forgotten so that the next call tries again.
      created.catch(() => sockets.delete(url));
      return created;
    },
  };
}
