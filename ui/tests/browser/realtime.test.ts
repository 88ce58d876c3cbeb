import { afterAll, describe, expect, inject, it } from 'vitest';
import type { Socket } from 'socket.io-client';
import { createRealtime } from '@/platform/web/realtime';

const sandbox = inject('sandbox');
const sockets: Socket[] = [];
afterAll(() => sockets.forEach((socket) => socket.disconnect()));

describe.skipIf(!sandbox)('realtime.connect against the sandbox socket', () => {
  it('connects once per address and reconnects the same client when it was closed', async () => {
    const realtime = createRealtime();
    const socket = await realtime.connect(sandbox!.socketUrl);
    sockets.push(socket);
    await new Promise<void>((resolve, reject) => {
      if (socket.connected) resolve();
      socket.once('connect', () => resolve());
      socket.once('connect_error', reject);
    });
    expect(await realtime.connect(sandbox!.socketUrl)).toBe(socket);

    socket.disconnect();
    const again = await realtime.connect(sandbox!.socketUrl);
    expect(again).toBe(socket);
    await new Promise<void>((resolve) => (again.connected ? resolve() : again.once('connect', () => resolve())));
    expect(again.connected).toBe(true);
  });
});
