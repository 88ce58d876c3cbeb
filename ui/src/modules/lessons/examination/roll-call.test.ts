import { describe, expect, it } from 'vitest';
import type { RollCallStudent } from './api';
import { channelOf, finishEntries, finishMessage, footerCounts, headerBox, headerSwitch, isSelectable } from './roll-call';

const row = (id: number, extra: Partial<RollCallStudent> = {}): RollCallStudent => ({ id, name_lastname: `Öğrenci ${id}`, parent_phone: `53200000${id}`, ...extra });

describe('roll call rows', () => {
  it.each([
    ['a plain row', row(1), true],
    ['credits left', row(2, { remaining_lessons: 3 }), true],
    ['no credits left', row(3, { remaining_lessons: 0 }), false],
    ['written absent', row(4, { written: true }), false],
    ['written with credits', row(5, { written: true, remaining_lessons: 4 }), false],
  ])('%s: selectable %s', (_, student, expected) => expect(isSelectable(student)).toBe(expected));

  it.each([
    [{ notification_token: 'tok' }, 'Mobil'],
    [{ notification_token: '' }, 'SMS'],
    [{ notification_token: null }, 'SMS'],
    [null, 'SMS'],
    [undefined, 'SMS'],
  ])('parent account %j notifies by %s', (user, channel) => expect(channelOf(row(1, { user }))).toBe(channel));

  it('the header box selects only selectable rows, and clears once they are all selected', () => {
    const rows = [row(1), row(2, { written: true }), row(3, { remaining_lessons: 0 }), row(4)];
    const none = headerBox(rows, new Set());
    expect(none.checked).toBe(false);
    expect(none.next.map((r) => r.id)).toEqual([1, 4]);
    expect(headerBox(rows, new Set(['1'])).checked).toBe('indeterminate');
    const all = headerBox(rows, new Set(['1', '4']));
    expect([all.checked, all.next]).toEqual([true, []]);
    expect(headerBox([row(2, { written: true })], new Set()).disabled).toBe(true);
  });

  it('the header switch is on when every row not written is on, and sets only those', () => {
    const rows = [row(1), row(2, { written: true }), row(3)];
    expect(headerSwitch(rows, {}).on).toBe(true);
    expect(headerSwitch(rows, { '2': false }).on).toBe(true);
    expect(headerSwitch(rows, { '3': false }).on).toBe(false);
    expect(headerSwitch(rows, {}).flip(false)).toEqual({ '1': false, '3': false });
  });
});

describe('finishing', () => {
  // Five selected, two switches off: three notices; a row missing from the map is on.
  const selected = [row(1, { user: { notification_token: 'tok-1' } }), row(2), row(3), row(4), row(5)];
  const flags = { '2': false, '4': false, '5': true };

  it('counts the notices of the selected rows', () => {
    expect(footerCounts(selected, flags)).toEqual({ selected: 5, notified: 3 });
    expect(finishMessage(footerCounts(selected, flags))).toBe(
      '**5** öğrenci için yoklama kaydedilecek ve velilere bildirim / SMS gönderilecek (**3** öğrenciye bildirim gönderilecek). Devam etmek istiyor musunuz?',
    );
  });

  it('sends one entry per selected row with its channel, token and flag', () => {
    const entries = finishEntries(selected, flags, '2026-12-21');
    expect(entries.map((e) => [e.registration_id, e.notification_type, e.send_notification])).toEqual([
      [1, 'Mobil', true], [2, 'SMS', false], [3, 'SMS', true], [4, 'SMS', false], [5, 'SMS', true],
    ]);
    expect(entries[0]).toEqual({
      registration_id: 1, name_lastname: 'Öğrenci 1', parent_phone: '532000001', notification_type: 'Mobil', token: 'tok-1',
      examination_date: '2026-12-21', send_notification: true,
    });
    expect('token' in entries[1]!).toBe(false);
  });
});
