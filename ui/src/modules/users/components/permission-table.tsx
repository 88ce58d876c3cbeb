import { useMemo } from 'react';
import { Checkbox } from '@/components/ui/checkbox';
import type { PermissionGroup } from '../api';
import { allSelected, catalogueRows, SLOTS, toggleAll, toggleId, type CatalogueRow } from '../forms';

export interface PermissionTableProps {
  catalogue: readonly PermissionGroup[];
  selected: readonly number[];
  onChange: (ids: number[]) => void;
}

function GroupRow({ row, chosen, onToggle }: { row: CatalogueRow; chosen: ReadonlySet<number>; onToggle: (id: number) => void }) {
  return (
    <tr className="border-t">
      <td className="py-2 pr-4">{row.label}</td>
      <td className="flex flex-wrap gap-4 py-2">
        {SLOTS.map(([slot, label]) => {
          const entry = row.slots[slot];
          if (!entry) return null;
          return (
            <label key={slot} className="flex items-center gap-2">
              <Checkbox checked={chosen.has(entry.id)} onCheckedChange={() => onToggle(entry.id)} aria-label={`${row.label}: ${label}`} />
              {label}
            </label>
          );
        })}
      </td>
    </tr>
  );
}

/**
 * "Rol İzinleri": "Yönetici Erişimi" with "Tümünü Seç", then a row per catalogue group with a check for each slot
 * it has. Without a catalogue only the first row stays, and nothing can be chosen.
 */
export function PermissionTable({ catalogue, selected, onChange }: PermissionTableProps) {
  const rows = useMemo(() => catalogueRows(catalogue), [catalogue]);
  const chosen = useMemo(() => new Set(selected), [selected]);
  const all = allSelected(selected, catalogue);
  return (
    <table className="w-full text-sm">
      <thead>
        <tr className="text-left">
          <th className="py-2 pr-4">İzin</th>
          <th className="py-2">Erişim</th>
        </tr>
      </thead>
      <tbody>
        <tr className="border-t">
          <td className="py-2 pr-4 font-medium">Yönetici Erişimi</td>
          <td className="py-2">
            <label className="flex items-center gap-2">
              <Checkbox checked={all} disabled={catalogue.length === 0} onCheckedChange={() => onChange(toggleAll(selected, catalogue))} />
              Tümünü Seç
            </label>
          </td>
        </tr>
        {rows.map((row) => (
          <GroupRow key={row.group} row={row} chosen={chosen} onToggle={(id) => onChange(toggleId(selected, id))} />
        ))}
      </tbody>
    </table>
  );
}
