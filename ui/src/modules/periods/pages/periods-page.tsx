import { activeBadge, columnsFor } from '@/components/app/data-table';
import { RecordListPage, useRecordDialog } from '@/components/app/record-screens';
import { useListParams } from '@/lib/list';
import type { Period, PeriodListParams } from '../api';
import { PeriodFormDialog } from '../components/period-form-dialog';
import { usePeriods } from '../hooks';
import { hasActivePeriod } from '../forms';

const column = columnsFor<Period>();
const COLUMNS = [
  column.text('name', 'Dönem Adı', { size: 280 }),
  column.dateTime('created_at', 'Oluşturulma Tarihi'),
  column.dateTime('updated_at', 'Güncelleme Tarihi'),
  column.badge('is_active', 'Aktiflik Durumu', (period) => activeBadge(period.is_active)),
  column.actions(),
];

const DEFAULTS: PeriodListParams = { page: 1, limit: 10 };

export default function PeriodsPage() {
  const list = useListParams({ defaults: DEFAULTS });
  const periods = usePeriods(list.applied);
  const dialog = useRecordDialog<Period>();
  return (
    <RecordListPage
      columns={COLUMNS}
      query={periods}
      list={list}
      noun="dönem"
      create={{ label: 'Dönem Oluştur', onClick: dialog.openNew }}
      edit={{ label: 'Güncelle', onClick: dialog.openEdit }}
      dialog={
        <PeriodFormDialog open={dialog.open} onOpenChange={dialog.onOpenChange} period={dialog.record} hasActive={hasActivePeriod(periods.data)} />
      }
    />
  );
}
