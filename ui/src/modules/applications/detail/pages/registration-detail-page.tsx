import { ArrowLeftRight, FileSignature, Printer, RefreshCw } from 'lucide-react';
import { useEffect, useState } from 'react';
import { Navigate, useNavigate, useParams } from 'react-router-dom';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { usePrintArea } from '@/components/app/print-kit';
import { Button } from '@/components/ui/button';
import { Card, CardContent } from '@/components/ui/card';
import { Skeleton } from '@/components/ui/skeleton';
import { Tabs, TabsList, TabsTrigger } from '@/components/ui/tabs';
import { useCan, useSessionUser } from '@/auth/hooks';
import { ROLE } from '@/lib/permissions';
import { StudentInvoicesCard } from '@/modules/finance';
import { DefiniteRegistrationDialog } from '../../components/definite-registration-dialog';
import type { DialogMode } from '../../forms';
import { useAgreement, useCompanyFlags, useRegistrationDetail, useStamp } from '../../hooks';
import { BranchChangeDialog } from '../components/branch-change-dialog';
import { DaysTab } from '../components/days-tab';
import { DetailsTab } from '../components/details-tab';
import { DocumentsTab } from '../components/documents-tab';
import { ExamTab } from '../components/exam-tab';
import { NotesTab } from '../components/notes-tab';
import { PackagesTab } from '../components/packages-tab';
import { PaymentsTab } from '../components/payments-tab';
import { AgreementPrint, RegistrationPrint } from '../components/print-outs';
import { SummaryCard } from '../components/summary-card';
import { useDebtSummary, useWarmDetailLookups } from '../hooks';
import { detailPath, isDetailTab, visibleTabs, type DetailTab } from '../rules';

const TRAIL = [{ title: 'Detay' }];
const BACK = '/applications/registration';

/** "Kayıt Detayı": one definite registration, keyed by the student id, on the tab its address names. */
export default function RegistrationDetailPage() {
  const { tabName, id = '' } = useParams();
  if (!isDetailTab(tabName)) return <Navigate to={detailPath('detail', id)} replace />;
  return <DetailPage key={id} studentId={id} tab={tabName} />;
}

function DetailPage({ studentId, tab }: { studentId: string; tab: DetailTab }) {
  const navigate = useNavigate();
  const { isAcademy } = useCompanyFlags();
  const user = useSessionUser();
  const mayCreate = useCan(ROLE.APPLICATIONS_CREATE);
  const detail = useRegistrationDetail(studentId !== '' ? studentId : undefined);
  const record = detail.data ?? null;
  const debt = useDebtSummary(record?.id);
  const agreement = useAgreement();
  useStamp();
  useWarmDetailLookups();
  const registrationPrint = usePrintArea({ documentTitle: 'Kayıt Bilgileri' });
  const agreementPrint = usePrintArea({ documentTitle: 'Sözleşme' });
  const [dialog, setDialog] = useState<{ open: boolean; mode: DialogMode }>({ open: false, mode: 'update' });
  const [branchOpen, setBranchOpen] = useState(false);
  useEffect(() => setDialog((current) => ({ ...current, open: false })), [studentId]);

  const manyBranches = Array.isArray(user?.branches) && user.branches.length > 1;
  const actions = record && (
    <>
      <Button variant="outline" onClick={() => void registrationPrint.print()}>
        <Printer aria-hidden />
        Yazdır
      </Button>
      <Button variant="outline" onClick={() => void agreementPrint.print()}>
        <FileSignature aria-hidden />
        Sözleşme
      </Button>
      {mayCreate && record.period?.is_active !== true && (
        <Button variant="outline" onClick={() => setDialog({ open: true, mode: 'renew' })}>
          <RefreshCw aria-hidden />
          Kayıt Yenile
        </Button>
      )}
      {mayCreate && manyBranches && (
        <Button variant="outline" onClick={() => setBranchOpen(true)}>
          <ArrowLeftRight aria-hidden />
          Şube Değiştir
        </Button>
      )}
    </>
  );

  return (
    <>
      <PageHeader title={record?.name_lastname || undefined} trail={TRAIL} back={BACK} actions={actions} />
      {detail.isLoading ? (
        <div className="flex flex-col gap-4" role="status" aria-label="Yükleniyor...">
          <Skeleton className="h-40 w-full" />
          <Skeleton className="h-64 w-full" />
        </div>
      ) : !record ? (
        <Card>
          <CardContent className="py-10 text-center text-sm text-muted-foreground">Herhangi bir sonuç bulunamadı.</CardContent>
        </Card>
      ) : (
        <div className="flex flex-col gap-5">
          <SummaryCard record={record} debt={debt.data} />
          <Tabs value={tab} onValueChange={(next) => void navigate(detailPath(next as DetailTab, studentId))}>
            <TabsList className="flex-wrap">
              {visibleTabs(isAcademy).map((t) => (
                <TabsTrigger key={t.key} value={t.key}>
                  {t.title}
                </TabsTrigger>
              ))}
            </TabsList>
          </Tabs>
          <div data-detail-tab={tab}>
            {tab === 'detail' && <DetailsTab record={record} onEdit={() => setDialog({ open: true, mode: 'update' })} />}
            {tab === 'payments' && <PaymentsTab studentId={studentId} />}
            {tab === 'invoices' && <StudentInvoicesCard studentId={studentId} />}
            {tab === 'notes' && <NotesTab studentId={studentId} />}
            {tab === 'documents' && <DocumentsTab studentId={studentId} studentName={record.name_lastname ?? ''} />}
            {tab === 'participation-days' && <DaysTab studentId={studentId} />}
            {tab === 'exam-analysis' && <ExamTab studentId={studentId} />}
            {tab === 'packages' && isAcademy && <PackagesTab studentId={studentId} />}
          </div>
          <RegistrationPrint ref={registrationPrint.ref} record={record} debt={debt.data} />
          <AgreementPrint ref={agreementPrint.ref} record={record} agreement={agreement.data ?? ''} />
        </div>
      )}
      <DefiniteRegistrationDialog
        open={dialog.open}
        mode={dialog.mode}
        record={record}
        onOpenChange={(open) => setDialog((current) => ({ ...current, open }))}
      />
      <BranchChangeDialog open={branchOpen} onOpenChange={setBranchOpen} studentId={studentId} />
    </>
  );
}
