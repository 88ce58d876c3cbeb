// What the scan step shows and takes from the scanner channel. Sheets arrive from the channel only after our own
// code was scanned (the key equal to ours) and while that pairing holds; anything else is ignored.
import type { UploadedSheet } from './reading';

export interface PairingState {
  socketId: string | null;
  paired: boolean;
  view: 'instructions' | 'sheets';
  /** Channel upload progress while it runs. */
  progress: { loading: boolean; percent: number | null } | null;
}

export type PairingEvent =
  | { type: 'connected'; socketId: string }
  | { type: 'scanned'; uniqueKey: unknown }
  | { type: 'loading'; loading: unknown; percent: unknown }
  | { type: 'closed'; hasSheets: boolean }
  | { type: 'show'; view: PairingState['view'] };

export const PAIRING_START: PairingState = { socketId: null, paired: false, view: 'instructions', progress: null };

/** A shown figure: a whole percentage from 0 to 100, or none when it is not a number. */
export function shownPercent(value: unknown): number | null {
  const n = typeof value === 'number' ? value : typeof value === 'string' && value.trim() !== '' ? Number(value) : NaN;
  return Number.isFinite(n) ? Math.min(100, Math.max(0, Math.round(n))) : null;
}

/** Bytes sent of a total; none (an indeterminate bar) when the total is unknown. */
export const uploadPercent = (loaded: number, total: number): number | null =>
  total > 0 ? shownPercent((loaded * 100) / total) : null;

export function pairingReducer(ourKey: string) {
  return (state: PairingState, event: PairingEvent): PairingState => {
    switch (event.type) {
      case 'connected':
        return { ...state, socketId: event.socketId };
      case 'scanned': {
        const ours = event.uniqueKey === ourKey;
        return { ...state, paired: ours, view: ours ? 'sheets' : 'instructions', progress: null };
      }
      case 'loading':
        if (!state.paired) return state;
        return { ...state, progress: event.loading === true ? { loading: true, percent: shownPercent(event.percent) } : null };
      case 'closed':
        return { ...PAIRING_START, view: event.hasSheets ? 'sheets' : 'instructions' };
      case 'show':
        return { ...state, view: event.view };
    }
  };
}

/** Sheets from the channel: taken only while paired; entries without a path are dropped. */
export const channelSheets = (state: PairingState, body: unknown): UploadedSheet[] =>
  !state.paired || !Array.isArray(body)
    ? []
    : body.filter((s): s is UploadedSheet => typeof s === 'object' && s !== null && typeof (s as UploadedSheet).path === 'string' && (s as UploadedSheet).path !== '');
