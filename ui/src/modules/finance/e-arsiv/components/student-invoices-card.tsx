import { useQuery } from '@tanstack/react-query';
import { useCan } from '@/auth/hooks';
import { useInstitution } from '@/auth/institution';
import { columnsFor, DataTable, type RowAction } from '@/components/app/data-table';
import { Badge } from '@/components/ui/badge';
import { Button } from '@/components/ui/button';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { formatDate, formatMoney } from '@/lib/format';
import { ROLE } from '@/lib/permissions';
import { reportOperationError } from '@/lib/query';
import { notify } from '@/lib/toast';
import { platform } from '@/platform/platform';
import { externalInvoiceUrl } from '../../payment-rules';
import { gibApi, gibKeys } from '../api';
import { useCredentialsForAction, useDocumentActions } from '../hooks';
import { studentApprovalCode, studentInvoiceBadge, studentInvoiceKey } from '../rules';
import type { StudentInvoice } from '../types';

const FIVE_MINUTES = 5 * 60 * 1000;
const SCANNING = 'Faturalar GİB üzerinden taranıyor, bu işlem kayıt süresine göre biraz zaman alabilir...';
const column = columnsFor<StudentInvoice>();

function StudentInvoices({ studentId }: { studentId: number | string }) {
  const { companyId } = useInstitution();
  const query = useQuery({
    queryKey: gibKeys.student(companyId, studentId),
    queryFn: ({ signal }) => gibApi.studentInvoices(companyId, studentId, signal),
    staleTime: FIVE_MINUTES,
  });
  const credentialsFor = useCredentialsForAction();
  const documents = useDocumentActions();
  const rows = query.data?.invoices ?? [];

  const view = async (invoice: StudentInvoice) => {
    if (invoice.source === 'upload') {
      const url = externalInvoiceUrl(invoice.invoice_url);
      if (url) platform.openExternal(url);
      else notify.error('Fatura adresi geçerli değil.');
      return;
    }
    const credentials = await credentialsFor();
    if (!credentials) return;
    const key = invoice.uuid ?? invoice.documentNumber ?? '';
    await documents.run('html', credentials, String(key), studentApprovalCode(invoice.approvalStatus)).catch((error: unknown) => reportOperationError(error));
  };

  const columns = [
    column.custom('document', 'Belge No.', (r) => (
      <div className="flex flex-col">
        <span>{r.source === 'upload' ? '-' : r.documentNumber || '-'}</span>
        {r.source !== 'upload' && <span className="text-xs text-muted-foreground">{r.documentType || 'E-Arşiv'}</span>}
      </div>
    )),
    column.custom('date', 'Tarih', (r) => formatDate(r.date, 'date', '-')),
    column.custom('buyer', 'Alıcı', (r) => (
      <div className="flex flex-col gap-0.5">
        <span>
          {r.buyer || '-'} {r.buyer_type === 'parent' && <Badge tone="info">Veli</Badge>}
        </span>
        {r.taxOrIdentityNumber && <span className="text-xs text-muted-foreground">{r.taxOrIdentityNumber}</span>}
        {r.shared_with_siblings && <span className="text-xs text-muted-foreground">Kardeş kayıtlarda da görünür</span>}
      </div>
    )),
    column.custom('total', 'Fatura Tutarı', (r) => (r.total == null ? '-' : formatMoney(r.total))),
    column.custom('payment', 'Bağlı Ödeme', (r) =>
      r.payment_id == null ? (
        'Ödemeye bağlı değil'
      ) : (
        <div className="flex flex-col">
          <span>{`#${String(r.payment_id)}`}</span>
          {r.payment_price != null && <span className="text-xs text-muted-foreground">{formatMoney(r.payment_price)}</span>}
        </div>
      ),
    ),
    column.custom('status', 'Durumu', (r) => {
      const badge = studentInvoiceBadge(r);
      return <Badge tone={badge.tone}>{badge.label}</Badge>;
    }),
    column.actions(),
  ];
  const rowActions = (r: StudentInvoice): RowAction[] => [{ key: 'view', label: 'Görüntüle', hidden: !!r.not_found, onClick: () => void view(r) }];

  return (
    <Card>
      <CardHeader className="flex flex-row items-center justify-between gap-2">
        <CardTitle>Faturalar</CardTitle>
        <Button variant="outline" size="sm" busy={query.isFetching} onClick={() => void query.refetch()}>Yenile</Button>
      </CardHeader>
      <CardContent className="flex flex-col gap-3">
        {(query.data?.warnings ?? []).map((warning) => (
          <div key={warning} role="alert" className="rounded-md border border-warning/40 bg-warning/10 p-3 text-sm">{warning}</div>
        ))}
        {query.isFetching ? (
          <p className="text-sm text-muted-foreground" role="status">{SCANNING}</p>
        ) : (
          <DataTable
            columns={columns}
            data={rows}
            error={query.error}
            onRetry={() => void query.refetch()}
            noun="fatura"
            pageSizes={false}
            getRowId={(r, index) => studentInvoiceKey(r, index)}
            rowActions={rowActions}
            empty={{ message: 'Bu öğrenciye ait fatura bulunamadı.' }}
          />
        )}
      </CardContent>
    </Card>
  );
}

/** A student's invoices (uploaded files and the portal's), for the registration detail page. */
export function StudentInvoicesCard({ studentId }: { studentId: number | string }) {
  const allowed = useCan(ROLE.FINANCE_PAYMENT_GIB);
  if (!allowed) return <p className="text-sm text-muted-foreground">Faturaları görüntülemek için E-Arşiv (GİB) yetkiniz bulunmuyor.</p>;
  return <StudentInvoices studentId={studentId} />;
}
