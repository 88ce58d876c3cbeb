import { Plus } from 'lucide-react';
import { useNavigate } from 'react-router-dom';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, queryProps, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { FilterBar, FilterItem, SearchInput } from '@/components/app/filters';
import { Button } from '@/components/ui/button';
import { cn } from '@/components/ui/cn';
import { useCan } from '@/auth/hooks';
import { ROLE } from '@/lib/permissions';
import type { ExamListItem } from '../api';
import { READING_STATE, useExamList, useRemoveExam } from '../hooks';

const column = columnsFor<ExamListItem>();

/** "Sınavlar": the optical exams with their reading state. */
export default function ExamListPage() {
  const { list, query } = useExamList();
  const remove = useRemoveExam();
  const confirm = useConfirm();
  const navigate = useNavigate();
  const mayCreate = useCan(ROLE.OPTICAL_EXAMS_CREATE);

  const columns = [
    column.custom('id', 'Sınav No.', (row) => String(row.id), { size: 90 }),
    column.text('name', 'Sınav Adı', { size: 220 }),
    column.custom('booklet', 'Kitapçık Türü', (row) => String(row.booklet ?? '').replaceAll('_', ' '), { size: 130 }),
    column.number('match_count', 'Katılım Sayısı', { size: 120 }),
    column.custom('is_published', 'Yayın Durumu', (row) => (row.is_published ? 'Yayınlandı' : 'Yayında Değil'), { size: 130 }),
    column.custom(
      'exam_state',
      'İşlem Durumu',
      (row) => <span className={cn(row.exam_state === READING_STATE && 'font-medium text-warning')}>{row.exam_state}</span>,
      { size: 150 },
    ),
    column.dateTime('created_at', 'Oluşturma Tarihi', { size: 150 }),
    column.actions(),
  ];

  const rowActions = (row: ExamListItem): RowAction[] => {
    const reading = row.exam_state === READING_STATE;
    return [
      {
        key: 'details',
        label: 'Sınav Detayları',
        permission: ROLE.OPTICAL_EXAMS_EDIT,
        hidden: reading,
        onClick: () => void navigate(`/general-exam/optical/exam-details/${row.id}`),
      },
      {
        key: 'delete',
        label: 'Sil',
        tone: 'destructive',
        permission: ROLE.OPTICAL_EXAMS_EDIT,
        hidden: reading,
        onClick: () =>
          void confirm({
            title: 'Sınav Sil',
            message: (
              <>
                <span className="block"><strong>{row.name}</strong> sınavını silmek istiyor musunuz?</span>
                <span className="mt-2 block">Bu sınav koduyla okunan bütün sınavlar silinir; yayınlanmış sonuçlar velilerin mobil uygulamasından kaldırılır.</span>
              </>
            ),
            confirmLabel: 'Sil',
            successMessage: 'Sınav başarıyla silindi.',
            onConfirm: async () => {
              await remove.mutateAsync(row.id);
              await query.refetch();
            },
          }),
      },
    ];
  };

  return (
    <>
      <PageHeader
        actions={
          mayCreate && (
            <Button onClick={() => void navigate('/general-exam/optical/exam-procedures')}>
              <Plus aria-hidden />
              Sınav İşlemleri
            </Button>
          )
        }
      />
      <div className="flex flex-col gap-4">
        <FilterBar list={list} onRefetch={() => void query.refetch()}>
          <FilterItem label="Sınav Adı">
            <SearchInput value={list.pending.exam_name} onChange={(value) => list.set('exam_name', value)} placeholder="Sınav Adı" aria-label="Sınav Adı" />
          </FilterItem>
        </FilterBar>
        <DataTable
          {...queryProps(query)}
          columns={columns}
          list={list}
          noun="sınav"
          rowActions={rowActions}
          empty={{ message: 'Herhangi bir sınav sonucunuz bulunamadı.' }}
        />
      </div>
    </>
  );
}
