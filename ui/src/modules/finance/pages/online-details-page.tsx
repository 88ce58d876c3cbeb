import { useQuery } from '@tanstack/react-query';
import { ArrowLeft } from 'lucide-react';
import { Link, useLocation, useParams } from 'react-router-dom';
import { useInstitution } from '@/auth/institution';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { Badge } from '@/components/ui/badge';
import { Button } from '@/components/ui/button';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { Skeleton } from '@/components/ui/skeleton';
import { toPagedResult } from '@/lib/list';
import { paymentKeys, paymentsApi } from '../api';
import { parseOnlineDetails } from '../follow-up';
import { PAYMENT_LIST_DEFAULTS } from '../hooks';
import type { Payment } from '../payment-forms';

type Online = Payment & { marketplace?: { payment_id?: string | number; payment_details?: unknown } | null };

/** The row the list handed over, else the first page of the default list searched by the online payment's id. */
function useOnlinePayment(id: string) {
  const { companyId } = useInstitution();
  const handed = (useLocation().state as { row?: Online } | null)?.row;
  const fromList = handed && String(handed.marketplace?.payment_id ?? '') === id ? handed : undefined;
  const query = useQuery({
    queryKey: paymentKeys.list(companyId, PAYMENT_LIST_DEFAULTS),
    queryFn: async ({ signal }) => toPagedResult<Online>(await paymentsApi.list(companyId, PAYMENT_LIST_DEFAULTS, signal)),
    enabled: fromList === undefined,
  });
  const row = fromList ?? query.data?.results.find((r) => String(r.marketplace?.payment_id ?? '') === id);
  return { row, loading: fromList === undefined && query.isLoading };
}

function Field({ label, children, wide }: { label: string; children: React.ReactNode; wide?: boolean }) {
  return (
    <div className={wide ? 'flex gap-2 sm:col-span-3' : 'flex gap-2'}>
      <dt className="font-medium">{label}</dt>
      <dd className="m-0">{children}</dd>
    </div>
  );
}

export default function OnlineDetailsPage() {
  const { id = '' } = useParams();
  const { row, loading } = useOnlinePayment(id);
  const details = parseOnlineDetails(row?.marketplace?.payment_details);
  const back = (
    <Link to="/finance/operations/lists" className="inline-flex items-center gap-1 text-sm">
      <ArrowLeft aria-hidden className="size-4" />
      Ödemeler
    </Link>
  );
  return (
    <div className="flex flex-col gap-4">
      <PageHeader />
      <div>{back}</div>
      {loading ? (
        <Skeleton className="h-48" />
      ) : !details ? (
        <Card>
          <CardContent className="flex flex-col items-start gap-3 pt-6">
            <p className="m-0 font-medium">Ödeme bulunamadı</p>
            <Button asChild variant="outline"><Link to="/finance/operations/lists">Ödemeler</Link></Button>
          </CardContent>
        </Card>
      ) : (
        <Card>
          <CardHeader><CardTitle>Ödeme Bilgileri</CardTitle></CardHeader>
          <CardContent>
            <dl className="grid gap-x-6 gap-y-3 text-sm sm:grid-cols-3" data-online-details>
              <Field label="Ödeme Durumu :" wide>
                <Badge tone={details.success ? 'success' : 'destructive'} className={details.success ? 'bg-success text-white' : 'bg-destructive text-white'}>
                  {details.success ? 'Başarılı' : 'Başarısız'}
                </Badge>
              </Field>
              <Field label="Kart'ın Numarası :">{details.cardNumber}</Field>
              <Field label="Kart Ailesi :">{details.cardFamily}</Field>
              <Field label="Kart Tipi :">{details.cardType}</Field>
              <Field label="Ücret Tipi :">{details.currency}</Field>
              <Field label="Fraud Denetimi :">{details.fraud}</Field>
              <Field label="İşlem Numarası :">{details.paymentId}</Field>
              <Field label="Ödenen Ücret :">{details.paid}</Field>
              <Field label="Banka Komisyon Ücreti :">{details.bankCommission}</Field>
              <Field label="Üye İşyeri Komisyon Oranı :">{details.merchantRate}</Field>
              <Field label="Üye İşyeri Ücreti :">{details.merchantAmount}</Field>
              <Field label="Kuruma Aktarılacak Tutar:">{details.payout}</Field>
              <Field label="Blokaj Açılma Tarihi:">{details.blockageResolved}</Field>
            </dl>
          </CardContent>
        </Card>
      )}
    </div>
  );
}
