import { FileSpreadsheet } from 'lucide-react';
import { useState } from 'react';
import { bindFilter, DateInput, FilterBar, FilterItem, type OptionValue } from '@/components/app/filters';
import { LookupSelect } from '@/components/app/lookup-selects';
import { Button } from '@/components/ui/button';
import { Label } from '@/components/ui/label';
import { Switch } from '@/components/ui/switch';
import { exportXlsx } from '@/lib/export';
import type { ListParams } from '@/lib/list';
import { reportOperationError } from '@/lib/query';
import type { PaymentListParams } from '../api';
import type { Payment } from '../payment-forms';
import { PAYMENTS_FILE_SLUG, paymentSheet } from '../payment-export';

/** A cleared select stores the empty string, as the list's parameters expect. */
const idOrEmpty = (value: OptionValue | null) => (value == null || value === '' ? '' : Number(value));

/** The payments list's seven filters, "Excel" (the page on screen) and "Temizle". */
export function PaymentFilters({ list, rows, onRefetch }: { list: ListParams<PaymentListParams>; rows: readonly Payment[] | undefined; onRefetch: () => void }) {
  const [exporting, setExporting] = useState(false);
  const exportPage = async () => {
    setExporting(true);
    try {
      await exportXlsx({ sheets: [paymentSheet(rows ?? [])], fileSlug: PAYMENTS_FILE_SLUG });
    } catch (error) {
      reportOperationError(error);
    } finally {
      setExporting(false);
    }
  };
  const pick = (key: 'registration_id' | 'payment_method_id' | 'active_period') => (value: OptionValue | null) => list.set(key, idOrEmpty(value));
  return (
    <FilterBar
      list={list}
      onRefetch={onRefetch}
      reset
      actions={
        <Button variant="outline" busy={exporting} onClick={() => void exportPage()}>
          <FileSpreadsheet aria-hidden />
          Excel
        </Button>
      }
    >
      <FilterItem label="Adı Soyadı:">
        <LookupSelect select="student" placeholder="Öğrenci adı seçin" value={list.pending.registration_id} onChange={pick('registration_id')} />
      </FilterItem>
      <FilterItem label="Ödeme Yöntemi:">
        <LookupSelect select="paymentMethod" value={list.pending.payment_method_id} onChange={pick('payment_method_id')} />
      </FilterItem>
      <FilterItem label="Başlangıç Tarihi:">
        <DateInput {...bindFilter(list, 'start_date')} />
      </FilterItem>
      <FilterItem label="Bitiş Tarihi:">
        <DateInput {...bindFilter(list, 'end_date')} />
      </FilterItem>
      <FilterItem label="Dönem:">
        <LookupSelect select="period" value={list.pending.active_period} onChange={pick('active_period')} />
      </FilterItem>
      <FilterItem label="Vade Tarihi:">
        <DateInput {...bindFilter(list, 'expiration_date')} />
      </FilterItem>
      <div className="flex items-center gap-2 pt-6">
        <Switch
          id="payments-due-only"
          checked={list.pending.is_active_expire_date}
          onCheckedChange={(on) => list.set('is_active_expire_date', on)}
        />
        <Label htmlFor="payments-due-only">Vade Tarihli Olanları Göster</Label>
      </div>
    </FilterBar>
  );
}
