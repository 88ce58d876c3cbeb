import { useEffect, useState } from 'react';
import { PrintArea, PrintField, PrintGrid, PrintHeader, PrintTable, PrintTitle, usePrintArea, type PrintColumn } from '@/components/app/print-kit';
import { formatDate, formatMoney } from '@/lib/format';
import type { Payment } from '../payment-forms';

const COLUMNS: PrintColumn<Payment>[] = [
  { header: 'Açıklama', cell: (row) => row.payment_note ?? '' },
  { header: 'Tutar', cell: (row) => formatMoney(row.price), align: 'right' },
];

/** "Dekont Yazdır": `print(row)` prints that payment's receipt under a fresh "dekont-<ms>" title. */
export function usePaymentReceipt() {
  const [job, setJob] = useState<{ row: Payment; title: string } | null>(null);
  const { ref, print } = usePrintArea({ documentTitle: job?.title });
  useEffect(() => {
    if (job) print();
  }, [job, print]);
  const sheet = (
    <PrintArea ref={ref}>
      {job && (
        <div data-receipt>
          <PrintHeader />
          <PrintTitle>Ödeme Dekontu</PrintTitle>
          <h3>Fatura Bilgileri</h3>
          <PrintGrid columns={3}>
            <PrintField label="Adı Soyadı :">{job.row.registration?.name_lastname ?? ''}</PrintField>
            <PrintField label="Adres :">{job.row.registration?.address ?? ''}</PrintField>
            <PrintField label="Tarih :">{formatDate(job.row.created_at, 'dateLong')}</PrintField>
            <PrintField label="Ödeme Türü :">{job.row.payment_method?.name ?? ''}</PrintField>
          </PrintGrid>
          <PrintTable
            columns={COLUMNS}
            rows={[job.row]}
            footer={
              <tr>
                <td colSpan={2} style={{ textAlign: 'right' }}>{`Toplam: ${formatMoney(job.row.price)}`}</td>
              </tr>
            }
          />
        </div>
      )}
    </PrintArea>
  );
  return { sheet, print: (row: Payment) => setJob({ row, title: `dekont-${Date.now()}` }) };
}
