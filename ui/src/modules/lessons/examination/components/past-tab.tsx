import { useState } from 'react';
import { columnsFor, DataTable, queryProps, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { FilterBar, FilterItem } from '@/components/app/filters';
import { ClassBranchSelect } from '@/components/app/lookup-selects';
import { Card, CardContent } from '@/components/ui/card';
import type { Id } from '@/lib/api';
import { formatDate } from '@/lib/format';
import { useListParams } from '@/lib/list';
import { ROLE } from '@/lib/permissions';
import { notify } from '@/lib/toast';
import type { PastBody, PastRollCall } from '../api';
import { useExaminationChanges, usePastList } from '../hooks';
import { PastDetailDialog, PastEditDialog } from './past-dialogs';

const column = columnsFor<PastRollCall>();
type PastFilters = { page: number; limit: number; sortBy: 'asc' | 'desc'; classes_branch: Id | '' };
const DEFAULTS: PastFilters = { page: 1, limit: 10, sortBy: 'desc', classes_branch: '' };

/** "Geçmiş Yoklamalar": every branch's roll calls at once, narrowed by branch; detail, edit and delete. */
export function PastTab() {
  const list = useListParams<PastFilters>({ defaults: DEFAULTS });
  const [run, setRun] = useState(0);
  const applied = list.applied ?? DEFAULTS;
  const body: PastBody = { ...applied, examination_date: '' };
  const query = usePastList({ body, run });
  const { update, remove } = useExaminationChanges();
  const confirm = useConfirm();
  const [detail, setDetail] = useState<PastRollCall | null>(null);
  const [editing, setEditing] = useState<PastRollCall | null>(null);
  const branch = applied.classes_branch;
  const reload = () => setRun((n) => n + 1);

  const columns = [
    column.date('examination_date', 'Yoklama Tarihi', { size: 160 }),
    column.custom('examination_count', 'Yok Yazılanlar', (row) => String(row.examination_count ?? row.registration?.length ?? 0), { size: 140 }),
    column.custom('income_count', 'Derse Katılanlar', (row) => String(row.income_count ?? row.income?.length ?? 0), { size: 140 }),
    column.actions(),
  ];

  const askDelete = (row: PastRollCall) => {
    if (!row.examination_date || branch === '') {
      notify.error('Silinecek yoklama bilgisi eksik.');
      return;
    }
    void confirm({
      title: 'Yoklama Sil',
      message: `**${formatDate(row.examination_date, 'date')}** tarihli yoklamayı silmek istediğinize emin misiniz? Bu tarihte yok yazılan **${row.examination_count ?? row.registration?.length ?? 0}** öğrencinin kaydı kaldırılacaktır.`,
      successMessage: 'Yoklama başarıyla silindi.',
      onConfirm: async () => {
        await remove.mutateAsync({ classes_branch: branch, examination_date: row.examination_date });
        reload();
      },
    });
  };

  const rowActions = (row: PastRollCall): RowAction[] => [
    { key: 'detail', label: 'Detay', onClick: () => setDetail(row) },
    { key: 'edit', label: 'Düzenle', permission: ROLE.LESSONS_EXAMINATION_EDIT, onClick: () => setEditing(row) },
    { key: 'delete', label: 'Sil', tone: 'destructive', permission: ROLE.LESSONS_EXAMINATION_DELETE, onClick: () => askDelete(row) },
  ];

  return (
    <div className="flex flex-col gap-4">
      <Card>
        <CardContent className="pt-4">
          <FilterBar list={list} onRefetch={reload}>
            <FilterItem label="Şube:">
              <ClassBranchSelect
                classId={null}
                all
                withClassName
                aria-label="Şube"
                noneLabel="Tüm şubeler"
                value={list.pending.classes_branch === '' ? null : list.pending.classes_branch}
                onChange={(value) => list.set('classes_branch', (value ?? '') as Id | '')}
              />
            </FilterItem>
          </FilterBar>
        </CardContent>
      </Card>
      <DataTable
        {...queryProps(query)}
        columns={columns}
        list={list}
        sortSelect
        noun="yoklama"
        getRowId={(row, index) => `${row.examination_date}-${String(row.classes_branch_id ?? index)}`}
        rowActions={rowActions}
      />
      <PastDetailDialog rollCall={detail} onClose={() => setDetail(null)} />
      <PastEditDialog
        rollCall={editing}
        branch={branch}
        onClose={() => setEditing(null)}
        onSave={async (change) => {
          const answer = await update.mutateAsync({ classes_branch: branch as Id, examination_date: editing!.examination_date, ...change });
          reload();
          return answer;
        }}
      />
    </div>
  );
}
