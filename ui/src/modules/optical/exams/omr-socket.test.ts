import { describe, expect, it, vi } from 'vitest';
import type { Socket } from 'socket.io-client';
import { acquireSocket } from './omr-socket';

describe('shared OMR socket', () => {
  it('closes only when its last user leaves, and a release counts once', async () => {
    const socket = { disconnect: vi.fn() } as unknown as Socket;
    const connect = vi.fn(() => Promise.resolve(socket));
    const a = acquireSocket('http://omr.test', connect);
    const b = acquireSocket('http://omr.test', connect);
    a.release();
    a.release();
    await Promise.resolve();
    expect(socket.disconnect).not.toHaveBeenCalled();
    b.release();
    await b.socket;
    await Promise.resolve();
    expect(socket.disconnect).toHaveBeenCalledTimes(1);
  });

  it('only logs when the connection cannot be made', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const share = acquireSocket('http://down.test', () => Promise.reject(new Error('no')));
    await share.socket.catch(() => undefined);
    share.release();
    expect(warn).toHaveBeenCalledWith('Optik okuyucu soketi açılamadı');
    warn.mockRestore();
  });
});
