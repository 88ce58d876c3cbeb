import { keepPreviousData, useQuery } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import { Printer } from 'lucide-react';
import { useInstitution } from '@/auth/institution';
import { columnsFor, DataTable } from '@/components/app/data-table';
import { LookupSelect } from '@/components/app/lookup-selects';
import { PrintArea, PrintField, PrintGrid, PrintHeader, PrintTable, usePrintArea, type PrintColumn } from '@/components/app/print-kit';
import { Button } from '@/components/ui/button';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { Label } from '@/components/ui/label';
import type { Id } from '@/lib/api';
import { formatDate, formatDateTime, formatMoney } from '@/lib/format';
import { toPagedResult } from '@/lib/list';
import { followUpApi, paymentKeys, type DebtRun } from '../api';
import { summaryFields, type DebtSummary } from '../follow-up';

type DebtPayment = { id: Id; payment_method?: { name?: string } | null; price?: unknown; payment_note?: string; transaction_date?: string; updated_at?: string };

const column = columnsFor<DebtPayment>();
const COLUMNS = [
  column.custom('id', 'Ödeme No.', (row) => String(row.id), { size: 100 }),
  column.custom('payment_method', 'Ödeme Yöntemi', (row) => row.payment_method?.name ?? '', { size: 150 }),
  column.money('price', 'Tutar'),
  column.text('payment_note', 'Not'),
  column.date('transaction_date', 'Ödeme Zamanı'),
  column.dateTime('updated_at', 'Ödeme Güncelleme', { align: 'end' }),
];
const PRINT_COLUMNS: PrintColumn<DebtPayment>[] = [
  { header: 'Ödeme No.', cell: (row) => String(row.id) },
  { header: 'Ödeme Yöntemi', cell: (row) => row.payment_method?.name ?? '' },
  { header: 'Tutar', cell: (row) => formatMoney(row.price) },
  { header: 'Not', cell: (row) => row.payment_note ?? '' },
  { header: 'Ödeme Zamanı', cell: (row) => formatDate(row.transaction_date) },
  { header: 'Ödeme Güncelleme', cell: (row) => formatDateTime(row.updated_at), align: 'right' },
];

/** Each "Sorgula" is a new run (the same student reads again); the last answer stays on screen while one loads. */
function useDebtInquiry() {
  const { companyId } = useInstitution();
  const [run, setRun] = useState<DebtRun | null>(null);
  const query = useQuery({
    queryKey: paymentKeys.debtInquiry(companyId, run),
    queryFn: ({ signal }) => followUpApi.debtInquiry(companyId, run!, signal),
    enabled: run !== null,
    placeholderData: keepPreviousData,
    staleTime: Infinity,
    refetchOnWindowFocus: false,
  });
  const ask = (registrationId: Id, limit: number) => setRun((current) => ({ registration_id: registrationId, page: 1, limit, run: (current?.run ?? 0) + 1 }));
  return { run, ask, query };
}

function SummaryGrid({ summary }: { summary: DebtSummary }) {
  return (
    <dl className="grid gap-x-6 gap-y-2 px-4 py-2 text-sm sm:grid-cols-3">
      {summaryFields(summary).map((field) => (
        <div key={field.label} className="flex gap-2">
          <dt className="font-medium">{field.label}</dt>
          <dd className="m-0">{field.value}</dd>
        </div>
      ))}
    </dl>
  );
}

/** "Ödeme Hareketleri": one student's payments against the plan, and their print-out. */
export function DebtInquiry() {
  const { run, ask, query } = useDebtInquiry();
  const [student, setStudent] = useState<Id | null>(null);
  const [error, setError] = useState('');
  const [limit, setLimit] = useState(10);
  const [title, setTitle] = useState('');
  const { ref, print } = usePrintArea({ documentTitle: title });
  useEffect(() => {
    if (title) print();
  }, [title, print]);

  const answer = query.data as { results?: DebtSummary } | null | undefined;
  const shown = typeof answer === 'object' && answer !== null && Object.keys(answer).length > 0;
  const summary = answer?.results;
  const payments = toPagedResult<DebtPayment>(summary?.all_payments).results;
  const submit = () => {
    if (student === null) return setError('Öğrenci seçin.');
    setError('');
    ask(student, limit);
  };
  const printButton = (
    <Button variant="outline" onClick={() => setTitle(`ödeme-hareketi-${Date.now()}`)}>
      <Printer aria-hidden />
      Ödeme Dökümü Yazdır
    </Button>
  );

  return (
    <div className="flex flex-col gap-4">
      <Card>
        <CardContent className="pt-6">
          <form className="flex flex-wrap items-start gap-4" noValidate onSubmit={(event) => (event.preventDefault(), submit())}>
            <div className="flex w-80 flex-col gap-1.5">
              <Label htmlFor="debt-student">Adı Soyadı:</Label>
              <LookupSelect select="student" withPeriod id="debt-student" value={student} onChange={(value) => setStudent(value == null ? null : (value as Id))} />
              {error && <p className="m-0 text-xs text-destructive" role="alert">{error}</p>}
            </div>
            <Button type="submit" className="mt-6" busy={query.isFetching}>Sorgula</Button>
          </form>
        </CardContent>
      </Card>
      {shown && !summary && (
        <Card>
          <CardHeader className="flex-row items-center justify-between">
            <CardTitle>Sonuçlar</CardTitle>
            {printButton}
          </CardHeader>
          <CardContent>Ödeme sonucu bulamadı. Bu kişi için henüz ödeme alınmadı.</CardContent>
        </Card>
      )}
      {summary && (
        <DataTable
          title="Sonuçlar"
          header={<SummaryGrid summary={summary} />}
          toolbar={printButton}
          columns={COLUMNS}
          data={payments}
          isFetching={query.isFetching}
          noun="ödeme"
          list={{
            page: 1,
            limit,
            setPage: () => undefined,
            setLimit: (next) => {
              setLimit(next);
              if (run) ask(run.registration_id, next);
            },
          }}
        />
      )}
      <PrintArea ref={ref}>
        {title && summary && (
          <div data-debt-print>
            <PrintHeader />
            <PrintGrid columns={3}>
              {summaryFields(summary).map((field) => <PrintField key={field.label} label={field.label}>{field.value}</PrintField>)}
            </PrintGrid>
            <PrintTable columns={PRINT_COLUMNS} rows={payments} />
          </div>
        )}
      </PrintArea>
    </div>
  );
}
