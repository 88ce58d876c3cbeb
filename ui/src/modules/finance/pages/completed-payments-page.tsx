import { FileSpreadsheet } from 'lucide-react';
import { useInstitution } from '@/auth/institution';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, queryProps } from '@/components/app/data-table';
import { FilterBar, FilterItem, MoneyInput, NumberInput, type OptionValue } from '@/components/app/filters';
import { LookupSelect } from '@/components/app/lookup-selects';
import { Button } from '@/components/ui/button';
import { exportXlsx } from '@/lib/export';
import { formatDate } from '@/lib/format';
import { useListParams, useListQuery } from '@/lib/list';
import { reportOperationError } from '@/lib/query';
import { followUpApi, type CompletedParams } from '../api';
import { completedSheet, COMPLETED_SLUG, type CompletedRow } from '../follow-up-export';
import { runningNumber } from '../follow-up';

const DEFAULTS: CompletedParams = { page: 1, limit: 10, active_period: '', min_fee: null, max_fee: null, min_payment_count: null, max_payment_count: null };
const column = columnsFor<CompletedRow>();
const idOrEmpty = (value: OptionValue | null) => (value == null || value === '' ? '' : Number(value));

export default function CompletedPaymentsPage() {
  const { companyId } = useInstitution();
  const list = useListParams<CompletedParams>({ defaults: DEFAULTS });
  const query = useListQuery<CompletedRow, CompletedParams>({
    domain: 'payments',
    companyId,
    params: list.applied,
    dropEmpty: true,
    fetch: (params, signal) => followUpApi.completed(companyId, params, signal),
  });
  const page = list.applied?.page ?? 1;
  const limit = list.applied?.limit ?? 10;
  const columns = [
    column.custom('n', 'Sıra', (_row, index) => String(runningNumber(page, limit, index)), { size: 70, align: 'end' }),
    column.text('name_lastname', 'Öğrenci', { size: 200 }),
    column.custom('period', 'Dönem', (row) => row.period?.name || '-', { size: 180 }),
    column.money('registration_fee', 'Kayıt Ücreti'),
    column.money('total_paid', 'Toplam Ödenen'),
    column.number('payment_count', 'Ödeme Sayısı'),
    column.custom('last_payment_date', 'Son Ödeme Tarihi', (row) => formatDate(row.last_payment_date, 'date', '-'), { size: 140 }),
  ];
  const exportPage = async () => {
    try {
      await exportXlsx({ sheets: [completedSheet(query.data?.results ?? [])], fileSlug: COMPLETED_SLUG });
    } catch (error) {
      reportOperationError(error);
    }
  };
  const number = (key: 'min_fee' | 'max_fee' | 'min_payment_count' | 'max_payment_count') => ({
    value: list.pending[key],
    onChange: (value: number | null) => list.set(key, value),
    placeholder: '0',
  });
  return (
    <div className="flex flex-col gap-4">
      <PageHeader description="Kayıt ücretinin tamamını ödemiş öğrencilerin dönem bazlı listesi" />
      <FilterBar
        list={list}
        onRefetch={() => void query.refetch()}
        reset
        actions={
          <Button variant="outline" onClick={() => void exportPage()}>
            <FileSpreadsheet aria-hidden />
            Excel
          </Button>
        }
      >
        <FilterItem label="Dönem:">
          <LookupSelect select="period" value={list.pending.active_period} onChange={(value) => list.set('active_period', idOrEmpty(value))} />
        </FilterItem>
        <FilterItem label="Min. Kayıt Ücreti:"><MoneyInput allowNegative={false} {...number('min_fee')} /></FilterItem>
        <FilterItem label="Max. Kayıt Ücreti:"><MoneyInput allowNegative={false} {...number('max_fee')} /></FilterItem>
        <FilterItem label="Min. Ödeme Sayısı:"><NumberInput {...number('min_payment_count')} /></FilterItem>
        <FilterItem label="Max. Ödeme Sayısı:"><NumberInput {...number('max_payment_count')} /></FilterItem>
      </FilterBar>
      <DataTable {...queryProps(query)} columns={columns} list={list} noun="kayıt" />
    </div>
  );
}
