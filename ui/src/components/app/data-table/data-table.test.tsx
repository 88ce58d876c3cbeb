// @vitest-environment jsdom
import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { Pencil, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { sessionStore } from '@/auth/session-store';
import { activeBadge, columnsFor } from './columns';
import { DataTable } from './data-table';
import { skeletonRowCount } from './table-states';
import type { RowAction, TableListState } from './types';

// Pop-ups and typing are slow in jsdom on a busy machine: no typing delay.
const user = userEvent.setup({ delay: null });

interface Student {
  id: number;
  name: string;
  fee: string | null;
  active: boolean;
}

const col = columnsFor<Student>();
const columns = [
  col.text('name', 'Adı', { sortable: true }),
  col.money('fee', 'Ücret', { empty: '-' }),
  col.badge('active', 'Durum', (row) => activeBadge(row.active)),
  col.actions(),
];
const students = (count: number, offset = 0): Student[] =>
  Array.from({ length: count }, (_, i) => ({ id: offset + i + 1, name: `Öğrenci ${offset + i + 1}`, fee: i % 2 ? '1234.5' : null, active: i % 3 !== 0 }));

const bodyRows = () => within(screen.getAllByRole('rowgroup')[1]!).queryAllByRole('row');
const signInWith = (keys: string[]) =>
  sessionStore.signIn({
    tokens: { access: { token: 't', expires: '' }, refresh: { token: 'r', expires: '' } },
    user: { id: 1, company_id: 1, company: { id: 1 }, authorization_keys: keys },
  });

afterEach(() => sessionStore.clear());

describe('DataTable in client mode', () => {
  it('pages and sorts the rows in hand, with the footer total and the pager window', async () => {
    const rows = students(95).reverse();
    render(<DataTable columns={columns} data={rows} noun="öğrenci" />);
    expect(bodyRows()).toHaveLength(10);
    expect(screen.getByTestId('table-total')).toHaveTextContent('Toplam 95 öğrenci');
    const pager = screen.getByRole('navigation', { name: 'Sayfalar' });
    expect(within(pager).getAllByRole('button').map((b) => b.textContent || b.getAttribute('aria-label'))).toEqual([
      'Önceki sayfa', '1', '2', '3', '4', '5', '10', 'Sonraki sayfa',
    ]);
    expect(pager).toHaveTextContent('…');
    await user.click(screen.getByRole('button', { name: 'Adı' }));
    expect(bodyRows()[0]).toHaveTextContent('Öğrenci 1');
    expect(bodyRows()[1]).toHaveTextContent('Öğrenci 2');
    expect(bodyRows()[1]).toHaveTextContent('1.234,50 ₺');
    expect(bodyRows()[0]).toHaveTextContent('-');
    expect(bodyRows()[0]).toHaveTextContent('Pasif');
    await user.click(screen.getByRole('button', { name: 'Sayfa 10' }));
    expect(bodyRows().map((r) => within(r).getAllByRole('cell')[0]!.textContent)).toEqual(
      ['Öğrenci 91', 'Öğrenci 92', 'Öğrenci 93', 'Öğrenci 94', 'Öğrenci 95'],
    );
  });

  it('shows skeleton rows on first load, the error with retry, and the empty message', async () => {
    const onRetry = vi.fn();
    const { rerender } = render(<DataTable columns={columns} data={undefined} isLoading />);
    expect(bodyRows()).toHaveLength(10);
    rerender(<DataTable columns={columns} data={undefined} error={new Error('x')} onRetry={onRetry} />);
    expect(screen.getByText('Bir şeyler ters gitti.')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Tekrar Dene' }));
    expect(onRetry).toHaveBeenCalledOnce();
    rerender(<DataTable columns={columns} data={[]} />);
    expect(screen.getByText('Herhangi bir sonuç bulunamadı.')).toBeInTheDocument();
  });

  it.each([
    [10, 800, 10],
    [1000, 800, 20],
    [Number.POSITIVE_INFINITY, 800, 10],
    [1000, 0, 1],
  ])('draws skeleton rows for a page of %s only as far as a %s px viewport shows: %s', (pageSize, viewport, rows) => {
    expect(skeletonRowCount(pageSize, viewport)).toBe(rows);
  });

  it('keeps the rows, dimmed with a loading note, while reloading', () => {
    render(<DataTable columns={columns} data={students(3)} isFetching title="Öğrenciler" />);
    expect(bodyRows()).toHaveLength(3);
    expect(screen.getByRole('status')).toHaveTextContent('Yükleniyor...');
  });
});

describe('row actions', () => {
  const actions = (onDelete: () => void): RowAction[] => [
    { key: 'edit', label: 'Düzenle', icon: <Pencil />, onClick: () => {} },
    { key: 'sms', label: 'SMS Gönder', permission: 'ROLE_USERS', onClick: () => {} },
    { key: 'delete', label: 'Sil', icon: <Trash2 />, tone: 'destructive', onClick: onDelete },
  ];

  it('puts three actions in the "İşlemler" menu and shows two as buttons when one is not allowed', async () => {
    const onDelete = vi.fn();
    signInWith(['ROLE_USERS']);
    const { unmount } = render(<DataTable columns={columns} data={students(1)} rowActions={() => actions(onDelete)} />);
    await user.click(screen.getByRole('button', { name: 'İşlemler' }));
    const menu = await screen.findByRole('menu');
    expect(within(menu).getAllByRole('menuitem').map((i) => i.textContent)).toEqual(['Düzenle', 'SMS Gönder', 'Sil']);
    expect(within(menu).getByRole('separator')).toBeInTheDocument();
    await user.click(within(menu).getByRole('menuitem', { name: 'Sil' }));
    expect(onDelete).toHaveBeenCalledOnce();
    unmount();
    signInWith([]);
    render(<DataTable columns={columns} data={students(1)} rowActions={() => actions(onDelete)} />);
    expect(screen.queryByRole('button', { name: 'İşlemler' })).toBeNull();
    expect(screen.getByRole('button', { name: 'Düzenle' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Sil' })).toBeInTheDocument();
  });

  it('does not count a click in the actions cell as a row click', async () => {
    const onRowClick = vi.fn();
    const onEdit = vi.fn();
    render(<DataTable columns={columns} data={students(1)} onRowClick={onRowClick} rowActions={() => [{ key: 'e', label: 'Düzenle', onClick: onEdit }]} />);
    await user.click(screen.getByRole('button', { name: 'Düzenle' }));
    expect(onEdit).toHaveBeenCalledOnce();
    expect(onRowClick).not.toHaveBeenCalled();
    await user.click(screen.getByText('Öğrenci 1'));
    expect(onRowClick).toHaveBeenCalledWith(expect.objectContaining({ id: 1 }));
  });
});

function ServerTable({ pages, onPage }: { pages: Record<number, Student[]>; onPage?: (page: number) => void }) {
  const [page, setPage] = useState(1);
  const [chosen, setChosen] = useState<Student[]>([]);
  const list: TableListState = { page, limit: 10, setPage: (p) => (onPage?.(p), setPage(p)), setLimit: () => {} };
  const data = { results: pages[page] ?? [], page, limit: 10, totalResults: 42, totalPages: 0 };
  return (
    <DataTable
      columns={columns}
      data={data}
      list={list}
      noun="öğrenci"
      selection={{ rows: chosen, onChange: setChosen, noun: 'öğrenci', actions: (rows) => <span>{rows.map((r) => r.name).join(',')}</span> }}
    />
  );
}

describe('DataTable in server mode', () => {
  it('asks for pages through the list state and keeps the selection across pages, newest copies winning', async () => {
    const onPage = vi.fn();
    const first = students(10);
    const second = students(10, 10);
    const { rerender } = render(<ServerTable pages={{ 1: first, 2: second }} onPage={onPage} />);
    expect(screen.getByRole('button', { name: 'Sayfa 5' })).toBeInTheDocument();
    await user.click(within(bodyRows()[0]!).getByRole('checkbox', { name: 'Satırı seç' }));
    await user.click(screen.getByRole('button', { name: 'Sonraki sayfa' }));
    expect(onPage).toHaveBeenCalledWith(2);
    expect(bodyRows()[0]).toHaveTextContent('Öğrenci 11');
    await user.click(screen.getByRole('checkbox', { name: 'Bu sayfadaki tümünü seç' }));
    expect(screen.getByText('11 öğrenci seçildi')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Sayfa 1' }));
    expect(within(bodyRows()[0]!).getByRole('checkbox')).toBeChecked();
    expect(screen.getByRole('checkbox', { name: 'Bu sayfadaki tümünü seç' })).toHaveAttribute('data-state', 'indeterminate');
    rerender(<ServerTable pages={{ 1: [{ ...first[0]!, name: 'Yeni Ad' }, ...first.slice(1)], 2: second }} />);
    expect(screen.getByText(/^Yeni Ad,Öğrenci 11/)).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Seçimi Kaldır' }));
    expect(screen.queryByText(/seçildi/)).toBeNull();
  });
});
