import { describe, expect, it } from 'vitest';
import { channelSheets, PAIRING_START, pairingReducer, shownPercent, uploadPercent, type PairingEvent } from './pairing';

const OURS = 'token_111111111111111111111111';
const run = (events: PairingEvent[]) => events.reduce(pairingReducer(OURS), PAIRING_START);
const sheet = { path: 'uploads/a.png', uri: 'http://x/a.png' };

describe('scanner pairing', () => {
  it.each([
    ['our key shows the sheet list', [{ type: 'scanned', uniqueKey: OURS }], true, 'sheets'],
    ['another key hides it', [{ type: 'scanned', uniqueKey: OURS }, { type: 'scanned', uniqueKey: 'token_2' }], false, 'instructions'],
    ['a key that is not a text pairs nothing', [{ type: 'scanned', uniqueKey: undefined }], false, 'instructions'],
    ['closing forgets the pairing and shows what was collected', [{ type: 'scanned', uniqueKey: OURS }, { type: 'closed', hasSheets: true }], false, 'sheets'],
  ] as [string, PairingEvent[], boolean, string][])('%s', (_, events, paired, view) => {
    const state = run([{ type: 'connected', socketId: 's1' }, ...events]);
    expect([state.paired, state.view]).toEqual([paired, view]);
  });

  it('takes sheets and progress from the channel only while paired', () => {
    const before = run([{ type: 'connected', socketId: 's1' }, { type: 'loading', loading: true, percent: 40 }]);
    expect(channelSheets(before, [sheet])).toEqual([]);
    expect(before.progress).toBeNull();
    const paired = pairingReducer(OURS)(before, { type: 'scanned', uniqueKey: OURS });
    expect(channelSheets(paired, [sheet, { uri: 'no path' }, null])).toEqual([sheet]);
    expect(pairingReducer(OURS)(paired, { type: 'loading', loading: true, percent: 140 }).progress).toEqual({ loading: true, percent: 100 });
    const unpaired = pairingReducer(OURS)(paired, { type: 'scanned', uniqueKey: 'token_other' });
    expect(channelSheets(unpaired, [sheet])).toEqual([]);
  });

  it.each([
    [50, 200, 25], [1, 3, 33], [300, 200, 100], [10, 0, null],
  ])('upload %d of %d shows %s', (loaded, total, shown) => {
    expect(uploadPercent(loaded, total)).toBe(shown);
  });

  it.each([[-5, 0], [250, 100], ['70', 70], ['x', null], [undefined, null], [Number.NaN, null]])('a figure of %s shows %s', (value, shown) => {
    expect(shownPercent(value)).toBe(shown);
  });
});
