import { columnsFor, DataTable, queryProps } from '@/components/app/data-table';
import type { Id } from '@/lib/api';
import type { StudentPayment } from '../api';
import { usePayments } from '../hooks';

const column = columnsFor<StudentPayment>();
const COLUMNS = [
  column.custom('id', 'Ödeme No.', (row) => String(row.id), { size: 110 }),
  column.money('price', 'Ödenen Tutar'),
  column.custom('payment_method', 'Ödeme Yöntemi', (row) => row.payment_method?.name ?? ''),
  column.date('transaction_date', 'İşlem Tarihi'),
];

export function PaymentsTab({ studentId }: { studentId: Id }) {
  const query = usePayments(studentId);
  return <DataTable {...queryProps(query)} title="Ödemeler" columns={COLUMNS} noun="ödeme" pageSizes={false} />;
}
