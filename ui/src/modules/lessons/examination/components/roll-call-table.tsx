import { memo } from 'react';
import { Badge } from '@/components/ui/badge';
import { Checkbox } from '@/components/ui/checkbox';
import { Switch } from '@/components/ui/switch';
import type { RollCallStudent } from '../api';
import { channelOf, headerBox, headerSwitch, isSelectable, notifies, rowKey, type NotifyFlags } from '../roll-call';

interface RowProps {
  row: RollCallStudent;
  selected: boolean;
  notify: boolean;
  onSelect: (row: RollCallStudent, on: boolean) => void;
  onNotify: (row: RollCallStudent, on: boolean) => void;
}

function CreditBadge({ remaining }: { remaining: number | undefined }) {
  if (remaining === undefined || remaining === null) return null;
  return remaining > 0 ? <Badge tone="info">Kalan ders hakkı: {remaining}</Badge> : <Badge tone="destructive">Ders hakkı bulunmuyor</Badge>;
}

// One row renders again only when its own state changes, so ticking a box in a long list stays quick.
const StudentRow = memo(function StudentRow({ row, selected, notify, onSelect, onNotify }: RowProps) {
  const name = row.name_lastname ?? '';
  return (
    <tr data-student={rowKey(row)} data-written={row.written ? '' : undefined} className="border-b border-border last:border-0">
      <td className="px-3 py-2">
        <Checkbox aria-label={`${name} seç`} checked={selected} disabled={!isSelectable(row)} onCheckedChange={(v) => onSelect(row, v === true)} />
      </td>
      <td className="px-3 py-2">{String(row.id)}</td>
      <td className="px-3 py-2">
        <span className="flex flex-wrap items-center gap-2">
          <span className={row.written ? 'font-bold' : undefined}>{name}</span>
          <CreditBadge remaining={row.remaining_lessons} />
        </span>
      </td>
      <td className="px-3 py-2">{row.branch?.name ?? '-'}</td>
      <td className="px-3 py-2">{channelOf(row)}</td>
      <td className="px-3 py-2">
        <Switch aria-label={`${name} bildirim gönder`} checked={notify} disabled={!!row.written} onCheckedChange={(v) => onNotify(row, v)} />
      </td>
    </tr>
  );
});

export interface RollCallTableProps {
  rows: RollCallStudent[];
  selected: ReadonlySet<string>;
  flags: NotifyFlags;
  onSelect: (row: RollCallStudent, on: boolean) => void;
  onSelectAll: (rows: RollCallStudent[]) => void;
  onNotify: (row: RollCallStudent, on: boolean) => void;
  onFlags: (flags: NotifyFlags) => void;
}

export function RollCallTable({ rows, selected, flags, onSelect, onSelectAll, onNotify, onFlags }: RollCallTableProps) {
  const box = headerBox(rows, selected);
  const all = headerSwitch(rows, flags);
  return (
    <div className="overflow-x-auto rounded-lg border border-border">
      <table className="w-full text-sm" data-roll-call="">
        <thead className="bg-muted/50 text-left">
          <tr>
            <th className="w-10 px-3 py-2">
              <Checkbox aria-label="Tümünü seç" checked={box.checked} disabled={box.disabled} onCheckedChange={() => onSelectAll(box.next)} />
            </th>
            <th className="px-3 py-2">Öğrenci No</th>
            <th className="px-3 py-2">Adı Soyadı</th>
            <th className="px-3 py-2">Şube</th>
            <th className="px-3 py-2">Bildirim Tipi</th>
            <th className="px-3 py-2">
              <span className="flex items-center gap-2">
                <Switch aria-label="Tümüne bildirim gönder" checked={all.on} disabled={all.disabled} onCheckedChange={(v) => onFlags(all.flip(v))} />
                Bildirim Gönder
              </span>
            </th>
          </tr>
        </thead>
        <tbody>
          {rows.map((row) => (
            <StudentRow key={rowKey(row)} row={row} selected={selected.has(rowKey(row))} notify={notifies(flags, row)} onSelect={onSelect} onNotify={onNotify} />
          ))}
        </tbody>
      </table>
    </div>
  );
}
