import type { MediaKind } from '../types';

export async function ensureMediaPermissions(kinds: readonly MediaKind[]): Promise<boolean> {
  if (kinds.length === 0) return true;
  const devices = globalThis.navigator?.mediaDevices;
  if (!devices?.getUserMedia) return false;
  try {
    const stream = await devices.getUserMedia({ video: kinds.includes('camera'), audio: kinds.includes('microphone') });
    for (const track of stream.getTracks()) track.stop();
    return true;
  } catch {
    return false;
  }
}
