import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, type RowAction } from '@/components/app/data-table';
import { bindFilter, DateInput, FilterBar, FilterItem, type OptionValue } from '@/components/app/filters';
import { ClassBranchSelect, LookupSelect } from '@/components/app/lookup-selects';
import { Tabs, TabsList, TabsTrigger } from '@/components/ui/tabs';
import { ROLE } from '@/lib/permissions';
import { EVALUATION_TABS, type EvaluationItem, type EvaluationTab } from '../api';
import { Deadline, Rate } from '../components/rate';
import { gradingRoute } from '../forms';
import { useEvaluationList } from '../hooks';

const column = columnsFor<EvaluationItem>();
const comboValue = (value: OptionValue | null) => (value == null || value === '' ? '' : Number(value));

function EvaluationList({ tab }: { tab: EvaluationTab }) {
  const navigate = useNavigate();
  const { list, query } = useEvaluationList(tab);
  const columns = [
    column.custom('id', 'Ödev No', (row) => String(row.id), { size: 90 }),
    column.custom('lessons', 'Ders Adı', (row) => row.lessons?.name || '-', { size: 160 }),
    column.custom('classes', 'Sınıf', (row) => row.classes?.name || '-', { size: 110 }),
    column.custom('classes_branch', 'Şube', (row) => row.classes_branch?.name || '-', { size: 100 }),
    column.custom('join_percentage', 'Katılım Oranı', (row) => <Rate value={row.join_percentage} format={(t) => `%${t}`} />, { size: 120 }),
    tab === 'open'
      ? column.custom('homework_time', 'Sona Erme Tarihi', (row) => <Deadline value={row.homework_time} />, { size: 150 })
      : column.custom('evaluated_average', 'Not Ortalaması', (row) => <Rate value={row.evaluated_average} />, { size: 130 }),
    column.actions(),
  ];
  const rowActions = (row: EvaluationItem): RowAction[] => [
    ...(tab === 'open'
      ? [{ key: 'grade', label: 'Değerlendir', permission: ROLE.HOMEWORKS_EVALUATION_EDIT, onClick: () => void navigate(gradingRoute(row)) }]
      : []),
    { key: 'detail', label: 'Detay', onClick: () => void navigate(`/homework/detail/${row.id}`) },
  ];
  return (
    <div className="flex flex-col gap-4">
      <FilterBar list={list} onRefetch={() => void query.refetch()} reset>
        <FilterItem label="Sınıf:">
          <LookupSelect select="class" value={list.pending.classes} onChange={(v) => list.set('classes', comboValue(v))} noneLabel="-" />
        </FilterItem>
        <FilterItem label="Şube:">
          <ClassBranchSelect
            classId={list.pending.classes === '' ? null : list.pending.classes}
            all
            value={list.pending.classes_branch}
            onChange={(v) => list.set('classes_branch', comboValue(v))}
          />
        </FilterItem>
        <FilterItem label="Başlangıç Tarihi:">
          <DateInput {...bindFilter(list, 'start_date')} />
        </FilterItem>
        <FilterItem label="Bitiş Tarihi:">
          <DateInput {...bindFilter(list, 'end_date')} />
        </FilterItem>
      </FilterBar>
      <DataTable
        data={query.data}
        isLoading={query.isLoading}
        isFetching={query.isFetching}
        error={query.error}
        onRetry={() => void query.refetch()}
        columns={columns}
        list={list}
        noun="ödev"
        rowActions={rowActions}
      />
    </div>
  );
}

/** "Ödev Değerlendirme": open and closed homework; changing or re-choosing a tab starts its filters afresh. */
export default function EvaluationPage() {
  const [tab, setTab] = useState<EvaluationTab>('open');
  const [round, setRound] = useState(0);
  return (
    <>
      <PageHeader
        tabs={
          <Tabs
            value={tab}
            onValueChange={(next) => {
              setTab(next as EvaluationTab);
              setRound((n) => n + 1);
            }}
          >
            <TabsList>
              {EVALUATION_TABS.map((t) => (
                <TabsTrigger key={t.key} value={t.key} onClick={() => t.key === tab && setRound((n) => n + 1)}>
                  {t.name}
                </TabsTrigger>
              ))}
            </TabsList>
          </Tabs>
        }
      />
      <EvaluationList key={`${tab}-${round}`} tab={tab} />
    </>
  );
}
