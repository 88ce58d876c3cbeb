import { Plus } from 'lucide-react';
import { useState } from 'react';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { activeBadge, columnsFor, DataTable } from '@/components/app/data-table';
import { Button } from '@/components/ui/button';
import { useListParams } from '@/lib/list';
import type { Period, PeriodListParams } from '../api';
import { PeriodFormDialog } from '../components/period-form-dialog';
import { usePeriods } from '../hooks';
import { hasActivePeriod } from '../period-form';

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
  const [dialog, setDialog] = useState<{ open: boolean; period: Period | null }>({ open: false, period: null });

  return (
    <>
      <PageHeader
        actions={
          <Button onClick={() => setDialog({ open: true, period: null })}>
            <Plus aria-hidden />
            Dönem Oluştur
          </Button>
        }
      />
      <DataTable
        columns={COLUMNS}
        data={periods.data}
        list={list}
        isLoading={periods.isLoading}
        isFetching={periods.isFetching}
        error={periods.error}
        onRetry={() => void periods.refetch()}
        noun="dönem"
        rowActions={(period) => [{ key: 'edit', label: 'Güncelle', onClick: () => setDialog({ open: true, period }) }]}
      />
      <PeriodFormDialog
        open={dialog.open}
        period={dialog.period}
        hasActive={hasActivePeriod(periods.data)}
        onOpenChange={(open) => setDialog((current) => ({ ...current, open }))}
      />
    </>
  );
}
