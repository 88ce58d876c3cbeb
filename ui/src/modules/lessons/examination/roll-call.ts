// The roll call's rules: which rows can be chosen, the channel, the counts and the finish request.
import type { ExaminationEntry, NotificationType, RollCallStudent } from './api';

export const rowKey = (row: RollCallStudent) => String(row.id);

/** Not written absent yet, and either without a credit package or with lessons left. */
export const isSelectable = (row: RollCallStudent) =>
  !row.written && (row.remaining_lessons === undefined || row.remaining_lessons === null || row.remaining_lessons > 0);

export const tokenOf = (row: RollCallStudent): string | undefined => row.user?.notification_token || undefined;

export const channelOf = (row: RollCallStudent): NotificationType => (tokenOf(row) ? 'Mobil' : 'SMS');

/** Per-row "send a notice" flags; a row missing from the map is on. */
export type NotifyFlags = Readonly<Record<string, boolean>>;

export const notifies = (flags: NotifyFlags, row: RollCallStudent) => !row.written && flags[rowKey(row)] !== false;

export interface FooterCounts {
  selected: number;
  notified: number;
}

export function footerCounts(selected: readonly RollCallStudent[], flags: NotifyFlags): FooterCounts {
  return { selected: selected.length, notified: selected.filter((row) => notifies(flags, row)).length };
}

/** The header box: selects every selectable row, or clears when they are all selected already. */
export function headerBox(rows: readonly RollCallStudent[], selected: ReadonlySet<string>) {
  const selectable = rows.filter(isSelectable);
  const all = selectable.length > 0 && selectable.every((row) => selected.has(rowKey(row)));
  const some = selectable.some((row) => selected.has(rowKey(row)));
  return { checked: all ? true : some ? ('indeterminate' as const) : false, disabled: selectable.length === 0, next: all ? [] : selectable };
}

/** The header switch is on when every row that is not written is on; flipping sets them all. */
export function headerSwitch(rows: readonly RollCallStudent[], flags: NotifyFlags) {
  const open = rows.filter((row) => !row.written);
  const on = open.length > 0 && open.every((row) => flags[rowKey(row)] !== false);
  const flip = (value: boolean): NotifyFlags => ({ ...flags, ...Object.fromEntries(open.map((row) => [rowKey(row), value])) });
  return { on, disabled: open.length === 0, flip };
}

export function finishEntries(selected: readonly RollCallStudent[], flags: NotifyFlags, day: string): ExaminationEntry[] {
  return selected.map((row) => {
    const token = tokenOf(row);
    return {
      registration_id: row.id,
      name_lastname: row.name_lastname ?? '',
      parent_phone: row.parent_phone ?? '',
      notification_type: channelOf(row),
      ...(token ? { token } : {}),
      examination_date: day,
      send_notification: notifies(flags, row),
    };
  });
}

export const finishMessage = ({ selected, notified }: FooterCounts) =>
  `**${selected}** öğrenci için yoklama kaydedilecek ve velilere bildirim / SMS gönderilecek (**${notified}** öğrenciye bildirim gönderilecek). Devam etmek istiyor musunuz?`;
