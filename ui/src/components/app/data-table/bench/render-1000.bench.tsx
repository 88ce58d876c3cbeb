// @vitest-environment jsdom
// Time to render a 1 000-row client-mode DataTable (all rows on one page, and paged by 10), against a bare
// <table> of the same cells as the baseline. Run from ui/: npx vitest bench --run src/components/app/data-table/bench
import { cleanup, render } from '@testing-library/react';
import { bench, describe } from 'vitest';
import { activeBadge, columnsFor } from '../columns';
import { DataTable } from '../data-table';

interface Row {
  id: number;
  name: string;
  phone: string;
  fee: number;
  created_at: string;
  active: boolean;
}

const rows: Row[] = Array.from({ length: 1000 }, (_, i) => ({
  id: i + 1,
  name: `Öğrenci ${i + 1}`,
  phone: `555${String(i).padStart(7, '0')}`,
  fee: 1000 + i * 12.5,
  created_at: '2024-03-01T09:30:00',
  active: i % 2 === 0,
}));

const col = columnsFor<Row>();
const columns = [
  col.number('id', 'No'),
  col.text('name', 'Adı Soyadı', { sortable: true }),
  col.phone('phone', 'Telefon'),
  col.money('fee', 'Ücret'),
  col.dateTime('created_at', 'Kayıt Tarihi'),
  col.badge('active', 'Durum', (row) => activeBadge(row.active)),
];

const options = { iterations: 10, warmupIterations: 2 };

describe('1 000 rows, client mode', () => {
  bench(
    'bare <table> (baseline)',
    () => {
      render(
        <table>
          <tbody>
            {rows.map((row) => (
              <tr key={row.id}>
                {columns.map((column) => (
                  <td key={column.id}>{column.cell(row, 0)}</td>
                ))}
              </tr>
            ))}
          </tbody>
        </table>,
      );
      cleanup();
    },
    options,
  );

  bench(
    'DataTable, all rows on one page',
    () => {
      render(<DataTable columns={columns} data={rows} pageSizes={false} noun="öğrenci" />);
      cleanup();
    },
    options,
  );

  bench(
    'DataTable, paged by 10',
    () => {
      render(<DataTable columns={columns} data={rows} noun="öğrenci" />);
      cleanup();
    },
    options,
  );
});
