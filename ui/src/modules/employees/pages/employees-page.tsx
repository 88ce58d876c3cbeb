import { Plus } from 'lucide-react';
import { useState } from 'react';
import { Link, useNavigate } from 'react-router-dom';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, queryProps, type RowAction } from '@/components/app/data-table';
import { FilterBar, FilterItem, SearchInput } from '@/components/app/filters';
import { LookupSelect } from '@/components/app/lookup-selects';
import { Button } from '@/components/ui/button';
import { useCan } from '@/auth/hooks';
import type { Id } from '@/lib/api';
import { ROLE } from '@/lib/permissions';
import type { Employee } from '../api';
import { AttentionDot } from '../components/attention-dot';
import { Avatar } from '../components/avatar';
import { fullName, useDeleteEmployee } from '../components/delete-employee';
import { EmployeeEditSheet } from '../components/employee-edit-sheet';
import { EmployeeFormSheet } from '../components/employee-form-sheet';
import { useEmployeeList } from '../hooks';

export const detailPath = (id: Id) => `/employees/lists/detail/${encodeURIComponent(String(id))}`;

function NameCell({ row }: { row: Employee }) {
  return (
    <div className="flex items-center gap-3">
      <Avatar src={row.image} name={fullName(row)} />
      <div className="flex min-w-0 flex-col">
        <Link to={detailPath(row.id)} className="font-medium hover:underline">
          {fullName(row)}
        </Link>
        <Link to={detailPath(row.id)} className="truncate text-xs text-muted-foreground hover:underline">
          {row.email}
        </Link>
      </div>
    </div>
  );
}

const column = columnsFor<Employee>();
const COLUMNS = [
  column.custom('name', 'Adı - Soyadı', (row) => <NameCell row={row} />, { size: 280 }),
  column.phone('phone', 'Telefon Numarası'),
  column.custom('major_name', 'Branş', (row) => (
    <span className="flex items-center gap-2">
      {row.major_name}
      {row.major_isactive === false && <AttentionDot />}
    </span>
  )),
  column.text('job_name', 'Meslek'),
  column.actions(),
];

export default function EmployeesPage() {
  const navigate = useNavigate();
  const mayCreate = useCan(ROLE.EMPLOYEES_CREATE);
  const { list, query } = useEmployeeList();
  const [creating, setCreating] = useState(false);
  const [editing, setEditing] = useState<Id | null>(null);
  const askDelete = useDeleteEmployee();

  const rowActions = (row: Employee): RowAction[] => [
    { key: 'detail', label: 'Detay', permission: ROLE.EMPLOYEES, onClick: () => void navigate(detailPath(row.id)) },
    { key: 'edit', label: 'Güncelle', permission: { allOf: [ROLE.EMPLOYEES, ROLE.EMPLOYEES_EDIT] }, onClick: () => setEditing(row.id) },
    { key: 'delete', label: 'Sil', tone: 'destructive', permission: ROLE.EMPLOYEES_DELETE, onClick: () => askDelete(row) },
  ];

  return (
    <>
      <PageHeader
        actions={
          mayCreate && (
            <Button onClick={() => setCreating(true)}>
              <Plus aria-hidden />
              Personel Ekle
            </Button>
          )
        }
      />
      <DataTable
        {...queryProps(query)}
        columns={COLUMNS}
        list={list}
        noun="personel kaydı"
        rowActions={rowActions}
        toolbar={<SearchInput value={list.pending.search} onChange={(value) => list.set('search', value)} placeholder="Personel Ara" />}
        filters={
          <FilterBar
            list={list}
            onRefetch={() => void query.refetch()}
            submitLabel="Uygula"
            actions={
              <Button
                variant="outline"
                onClick={() => {
                  list.set('job_id', '');
                  list.apply();
                }}
              >
                Temizle
              </Button>
            }
          >
            <FilterItem label="Meslek:">
              <LookupSelect select="job" value={list.pending.job_id === '' ? null : list.pending.job_id} onChange={(value) => list.set('job_id', (value ?? '') as Id | '')} />
            </FilterItem>
          </FilterBar>
        }
      />
      <EmployeeFormSheet open={creating} onOpenChange={setCreating} employee={null} />
      <EmployeeEditSheet employeeId={editing} onClose={() => setEditing(null)} />
    </>
  );
}
