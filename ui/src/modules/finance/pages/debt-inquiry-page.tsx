import { useNavigate } from 'react-router-dom';
import { useCan } from '@/auth/hooks';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { Button } from '@/components/ui/button';
import { ROLE } from '@/lib/permissions';
import { DebtInquiry } from '../components/debt-inquiry';
import { OverduePayments } from '../components/overdue-payments';

export default function DebtInquiryPage() {
  const navigate = useNavigate();
  const canInquire = useCan(ROLE.FINANCE_PAYMENT_INQUIRE_ABOUT_DEBT);
  const canFollow = useCan(ROLE.FINANCE_PAYMENT_OVERDUE_PAYMENTS);
  return (
    <div className="flex flex-col gap-5">
      <PageHeader actions={<Button variant="outline" onClick={() => navigate('/finance/operations/completed-payments')}>Ödemesi Tamamlananlar</Button>} />
      {canInquire && <DebtInquiry />}
      {canFollow && <OverduePayments />}
    </div>
  );
}
