import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, queryProps, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { Button } from '@/components/ui/button';
import { useCan } from '@/auth/hooks';
import { formatMoney } from '@/lib/format';
import { ROLE } from '@/lib/permissions';
import { notify } from '@/lib/toast';
import { platform } from '@/platform/platform';
import { usePaymentChanges, usePaymentList, useWarmPaymentLookups } from '../hooks';
import { bulkCount, type Payment } from '../payment-forms';
import { externalInvoiceUrl, isTransferred, rowActions as actionsOf, selectable, type RowAction as PaymentAction } from '../payment-rules';
import { BulkMethodDialog } from '../components/bulk-method-dialog';
import { InvoiceUploadDialog } from '../components/invoice-upload-dialog';
import { PaymentFilters } from '../components/payment-filters';
import { PaymentSummary } from '../components/payment-summary';
import { usePaymentReceipt } from '../components/payment-receipt';
import { PaymentEditSheet } from '../components/payment-edit-sheet';
import { VirmanDialog } from '../components/virman-dialog';
import { usePaymentEArchive } from '../e-arsiv/use-payment-e-archive';

const column = columnsFor<Payment>();
const LISTED = 5;

export default function PaymentListPage() {
  const navigate = useNavigate();
  const { list, query } = usePaymentList();
  const { remove, bulkDelete, lock, deleteInvoice } = usePaymentChanges();
  const confirm = useConfirm();
  const receipt = usePaymentReceipt();
  const eArchive = usePaymentEArchive();
  const canCreate = useCan(ROLE.FINANCE_PAYMENT_CREATE);
  const canDelete = useCan(ROLE.FINANCE_PAYMENT_DELETE);
  const [selected, setSelected] = useState<Payment[]>([]);
  const [virman, setVirman] = useState<Payment | null>(null);
  const [editing, setEditing] = useState<Payment | null>(null);
  const [uploading, setUploading] = useState<Payment | null>(null);
  const [methodChange, setMethodChange] = useState<{ rows: Payment[]; clear: () => void } | null>(null);
  useWarmPaymentLookups();
  // Payments whose money moved but whose lock failed: they offer only the lock again.
  const [unlocked, setUnlocked] = useState<ReadonlySet<Payment['id']>>(new Set());

  const relock = async (row: Payment) => {
    await lock.mutateAsync(row);
    setUnlocked((current) => new Set([...current].filter((id) => id !== row.id)));
    notify.success('Virman başarıyla oluşturuldu.');
  };

  const columns = [
    column.custom('id', 'Ödeme No.', (row) => String(row.id), { size: 90 }),
    column.custom('registration', 'Öğrenci', (row) => row.registration?.name_lastname ?? '', { size: 170 }),
    column.custom('payment_method', 'Ödeme Yöntemi', (row) => row.payment_method?.name ?? '', { size: 130 }),
    column.money('price', 'Tutar'),
    column.text('payment_note', 'Not'),
    column.date('expiration_date', 'Vade Tarihi'),
    column.date('transaction_date', 'Ödeme Tarihi'),
    column.dateTime('created_at', 'Ödeme Oluşturma'),
    column.actions(),
  ];

  const handlers: Record<PaymentAction, { label: string; permission?: RowAction['permission']; tone?: RowAction['tone']; hidden?: boolean; run: (row: Payment) => void }> = {
    receipt: { label: 'Dekont Yazdır', run: (row) => receipt.print(row) },
    edit: {
      label: 'Ödemeyi Düzenle',
      permission: ROLE.FINANCE_PAYMENT_EDIT,
      run: (row) => {
        if (isTransferred(row)) notify.error('Daha önce virman işlemi gerçekleştirilen ödemede düzenle işlemi gerçekleştirilemez!');
        else setEditing(row);
      },
    },
    delete: {
      label: 'Ödemeyi Sil',
      permission: ROLE.FINANCE_PAYMENT_DELETE,
      tone: 'destructive',
      run: (row) =>
        void confirm({
          title: 'Ödeme Sil',
          message: `**${row.registration?.name_lastname ?? ''}** kişisinin **${formatMoney(row.price)}** ödemesini iptal etmek istiyor musunuz?`,
          successMessage: 'Ödeme başarıyla silindi.',
          tone: 'destructive',
          onConfirm: () => remove.mutateAsync(row),
        }),
    },
    virman: { label: 'Virman Yap', permission: ROLE.FINANCE_PAYMENT_EDIT, run: (row) => setVirman(row) },
    relock: { label: 'Tekrar Kilitle', permission: ROLE.FINANCE_PAYMENT_EDIT, run: (row) => void relock(row) },
    onlineDetails: {
      label: 'Online Ödeme Detayları',
      run: (row) => navigate(`/finance/operations/online-details/${encodeURIComponent(String(row.marketplace?.payment_id ?? ''))}`, { state: { row } }),
    },
    viewInvoice: {
      label: 'Faturayı Görüntüle',
      run: (row) => {
        const url = externalInvoiceUrl(row.invoice_url);
        if (url) platform.openExternal(url);
        else notify.error('Fatura adresi geçerli değil.');
      },
    },
    deleteInvoice: {
      label: 'Faturayı Sil',
      permission: ROLE.FINANCE_PAYMENT_EDIT,
      tone: 'destructive',
      run: (row) =>
        void confirm({
          title: 'Fatura Sil',
          message: `**${row.registration?.name_lastname ?? ''}** kişisinin yüklenen faturasını silmek istediğinize emin misiniz?`,
          successMessage: 'Fatura başarıyla silindi.',
          tone: 'destructive',
          onConfirm: () => deleteInvoice.mutateAsync(row),
        }),
    },
    viewEArchive: { label: 'E-Arşiv Faturayı Görüntüle', permission: eArchive.viewPermission, run: eArchive.view },
    uploadInvoice: { label: 'Fatura Yükle', permission: ROLE.FINANCE_PAYMENT_EDIT, run: (row) => setUploading(row) },
    createEArchive: { label: 'E-Arşiv Fatura Oluştur', permission: eArchive.createPermission, run: eArchive.create },
  };

  const rowActions = (row: Payment): RowAction[] =>
    actionsOf(row, unlocked.has(row.id)).map(({ action, disabled }) => {
      const h = handlers[action];
      return { key: action, label: h.label, permission: h.permission, tone: h.tone, hidden: h.hidden, disabled, onClick: () => h.run(row) };
    });

  const deleteSelected = (rows: Payment[], clear: () => void) =>
    void confirm({
      title: 'Toplu Ödeme Sil',
      tone: 'destructive',
      confirmLabel: `${rows.length} Ödemeyi Sil`,
      message: (
        <div className="flex flex-col gap-3">
          <div className="rounded-md border border-destructive/40 bg-destructive/10 p-3 text-sm" role="alert">
            <strong>Dikkat!</strong> {`${rows.length} adet ödemeyi silmek üzeresiniz. Bu işlem geri alınamaz.`}
          </div>
          <p className="text-sm text-warning">Not: Online ödemeler (iyzico vb.) toplu silme işlemine dahil edilmez.</p>
          <PaymentSummary rows={rows} />
          {rows.length <= LISTED && (
            <div className="text-sm" data-listing>
              <div>Silinecek ödemeler:</div>
              {rows.map((r) => <div key={String(r.id)}>{`${r.registration?.name_lastname ?? ''} - ${formatMoney(r.price)}`}</div>)}
            </div>
          )}
        </div>
      ),
      onConfirm: async () => {
        const answer = await bulkDelete.mutateAsync(rows);
        notify.success(`${bulkCount(answer?.deletedCount, rows.length)} adet ödeme başarıyla silindi.`);
        clear();
      },
    });

  return (
    <div className="flex flex-col gap-4">
      <PageHeader actions={canCreate && <Button onClick={() => navigate('/finance/operations/create')}>Ödeme Oluştur</Button>} />
      <PaymentFilters list={list} rows={query.data?.results} onRefetch={() => void query.refetch()} />
      <DataTable
        {...queryProps(query)}
        columns={columns}
        list={list}
        noun="ödeme"
        sortSelect
        rowActions={rowActions}
        selection={{
          rows: selected,
          onChange: setSelected,
          noun: 'ödeme',
          hint: '(Online ödemeler silinemez)',
          isRowSelectable: selectable,
          actions: (rows, clear) => (
            <>
              {canCreate && <Button size="sm" variant="outline" onClick={() => setMethodChange({ rows, clear })}>Ödeme Yöntemi Değiştir</Button>}
              {canDelete && <Button size="sm" variant="destructive" onClick={() => deleteSelected(rows, clear)}>Seçilenleri Sil</Button>}
            </>
          ),
        }}
      />
      {receipt.sheet}
      {eArchive.sheet}
      <PaymentEditSheet payment={editing} onClose={() => setEditing(null)} />
      <InvoiceUploadDialog payment={uploading} onClose={() => setUploading(null)} />
      <BulkMethodDialog rows={methodChange?.rows ?? null} onClose={() => setMethodChange(null)} onDone={() => methodChange?.clear()} />
      <VirmanDialog
        payment={virman}
        onClose={() => setVirman(null)}
        onLockFailed={(row) => setUnlocked((current) => new Set(current).add(row.id))}
      />
    </div>
  );
}
