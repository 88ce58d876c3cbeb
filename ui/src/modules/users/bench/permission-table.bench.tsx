// @vitest-environment jsdom
// The role dialog's permission table over a catalogue of every key the panel knows, "Tümünü Seç" ticked on and off,
// against as many plain checkboxes with one button ticking them all, in the same run.
// Run from ui/: npx vitest bench --run src/modules/users/bench
import { act, cleanup, fireEvent, render } from '@testing-library/react';
import { useState } from 'react';
import { bench, describe } from 'vitest';
import { ROLE } from '@/lib/permissions';
import type { PermissionGroup } from '../api';
import { PermissionTable } from '../components/permission-table';

// Grouped as the service groups them: each action key under the key it acts on.
function fullCatalogue(): PermissionGroup[] {
  const groups = new Map<string, PermissionGroup>();
  Object.values(ROLE).forEach((key, index) => {
    const base = key.replace(/_(CREATE|EDIT|UPDATE|DELETE)$/, '');
    const group = groups.get(base) ?? { group: base, permissions: [] };
    group.permissions.push({ id: index + 1, key, permission_name: key.toLowerCase(), is_view: base === key });
    groups.set(base, group);
  });
  return [...groups.values()];
}

const catalogue = fullCatalogue();
const ids = catalogue.flatMap((group) => group.permissions.map((entry) => entry.id));

function Table() {
  const [selected, setSelected] = useState<number[]>([]);
  return <PermissionTable catalogue={catalogue} selected={selected} onChange={setSelected} />;
}

function PlainBoxes() {
  const [selected, setSelected] = useState<ReadonlySet<number>>(new Set());
  return (
    <>
      <button type="button" onClick={() => setSelected((now) => (now.size === ids.length ? new Set() : new Set(ids)))}>
        Hepsi
      </button>
      {ids.map((id) => (
        <input
          key={id}
          type="checkbox"
          aria-label={String(id)}
          checked={selected.has(id)}
          onChange={() => setSelected((now) => { const next = new Set(now); if (!next.delete(id)) next.add(id); return next; })}
        />
      ))}
    </>
  );
}

const options = { iterations: 10, warmupIterations: 2 };

describe(`full catalogue (${ids.length} permissions in ${catalogue.length} groups): render, all on, all off`, () => {
  bench(`${ids.length} plain checkboxes (baseline)`, () => {
    const view = render(<PlainBoxes />);
    const button = view.getByRole('button', { name: 'Hepsi' });
    act(() => void fireEvent.click(button));
    act(() => void fireEvent.click(button));
    cleanup();
  }, options);

  bench('permission table, "Tümünü Seç" twice', () => {
    const view = render(<Table />);
    const all = view.getByRole('checkbox', { name: 'Tümünü Seç' });
    act(() => void fireEvent.click(all));
    act(() => void fireEvent.click(all));
    cleanup();
  }, options);
});
