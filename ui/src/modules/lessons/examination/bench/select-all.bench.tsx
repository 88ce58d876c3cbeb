// @vitest-environment jsdom
// Ticking the header box of a 200-student roll call against the table's first render, in the same run.
// Run from ui/: npx vitest bench --run src/modules/lessons/examination/bench
import { act, cleanup, fireEvent, render } from '@testing-library/react';
import { useState } from 'react';
import { bench, describe } from 'vitest';
import type { RollCallStudent } from '../api';
import { RollCallTable } from '../components/roll-call-table';
import { rowKey, type NotifyFlags } from '../roll-call';

const rows: RollCallStudent[] = Array.from({ length: 200 }, (_, i) => ({
  id: i + 1,
  name_lastname: `Öğrenci ${i + 1}`,
  branch: { name: 'A' },
  parent_phone: `532${String(i).padStart(7, '0')}`,
  user: i % 3 === 0 ? { notification_token: `t${i}` } : {},
  written: i % 17 === 0,
  ...(i % 11 === 0 ? { remaining_lessons: i % 2 } : {}),
}));

function Harness() {
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set());
  const [flags, setFlags] = useState<NotifyFlags>({});
  return (
    <RollCallTable
      rows={rows}
      selected={selected}
      flags={flags}
      onSelect={(row, on) => setSelected((s) => { const n = new Set(s); if (on) n.add(rowKey(row)); else n.delete(rowKey(row)); return n; })}
      onSelectAll={(next) => setSelected(new Set(next.map(rowKey)))}
      onNotify={(row, on) => setFlags((f) => ({ ...f, [rowKey(row)]: on }))}
      onFlags={setFlags}
    />
  );
}

const options = { iterations: 8, warmupIterations: 2 };

describe('200-student roll call', () => {
  bench('first render (baseline)', () => {
    render(<Harness />);
    cleanup();
  }, options);

  // The click's own cost is the difference of the two means.
  bench('first render, then select all', () => {
    const view = render(<Harness />);
    act(() => void fireEvent.click(view.getByRole('checkbox', { name: 'Tümünü seç' })));
    cleanup();
  }, options);
});
