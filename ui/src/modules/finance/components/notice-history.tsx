import { keepPreviousData, useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { useInstitution } from '@/auth/institution';
import { columnsFor, DataTable } from '@/components/app/data-table';
import { Badge } from '@/components/ui/badge';
import { Button } from '@/components/ui/button';
import { Sheet, SheetBody, SheetContent, SheetFooter, SheetHeader, SheetTitle } from '@/components/ui/sheet';
import { toPagedResult } from '@/lib/list';
import { followUpApi, paymentKeys } from '../api';
import type { OverdueRow } from '../follow-up';

type Notice = { id: number; notice_type?: string; day_difference?: number; created_at?: string };
const column = columnsFor<Notice>();
const COLUMNS = [
  column.custom('notice_type', 'Bildirim Tipi', (row) => (row.notice_type === 'Mobil' ? <Badge tone="info">Mobil</Badge> : 'SMS')),
  column.number('day_difference', 'Geciken Gün Sayısı'),
  column.dateTime('created_at', 'Gönderilme Tarihi'),
];

/** "Bildirim Geçmişi": the notices sent about one student, paged on their own (mounted afresh per student). */
export function NoticeHistory({ row, onClose }: { row: OverdueRow | null; onClose: () => void }) {
  const { companyId } = useInstitution();
  const [page, setPage] = useState(1);
  const query = useQuery({
    queryKey: paymentKeys.notices(companyId, row?.registration_id ?? '', page),
    queryFn: async ({ signal }) => toPagedResult<Notice>(await followUpApi.notices(companyId, row!.registration_id, page, signal)),
    enabled: row !== null,
    placeholderData: keepPreviousData,
  });
  return (
    <Sheet open={row !== null} onOpenChange={(open) => !open && onClose()}>
      <SheetContent>
        <SheetHeader>
          <SheetTitle>Bildirim Geçmişi</SheetTitle>
        </SheetHeader>
        <SheetBody>
          <DataTable
            bare
            layout={{ dense: true }}
            columns={COLUMNS}
            data={query.data}
            isLoading={query.isLoading}
            isFetching={query.isFetching}
            pageSizes={false}
            list={{ page, limit: 10, setPage, setLimit: () => undefined }}
            noun="bildirim"
          />
        </SheetBody>
        <SheetFooter>
          <Button variant="outline" onClick={onClose}>Kapat</Button>
        </SheetFooter>
      </SheetContent>
    </Sheet>
  );
}
