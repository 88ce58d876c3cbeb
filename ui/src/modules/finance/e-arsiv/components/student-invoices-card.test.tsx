// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { startTestService } from '@/auth/institution/test-service';
import { StudentInvoicesCard } from './student-invoices-card';

const user = (keys: string[]) => ({ id: 7, company_id: 1, company: { id: 1 }, authorization_keys: keys });

const INVOICES = {
  warnings: ['GİB e-Arşiv portalına şu anda ulaşılamıyor.'],
  invoices: [
    { uuid: null, source: 'upload', invoice_url: 'https://ornek.test/f.pdf', payment_id: 12, payment_price: 1500 },
    { uuid: 'u-1', source: 'gib', approvalStatus: 'Onaylandı', documentNumber: 'GIB2026000000007', documentType: 'Satış', date: '2026-12-20',
      buyer: 'Veli Kaya', buyer_type: 'parent', taxOrIdentityNumber: '10000000146', shared_with_siblings: true, total: 120.02, payment_id: null },
    { uuid: 'u-2', source: 'gib', not_found: true, documentNumber: 'GIB2026000000009', payment_id: 13, payment_price: 50 },
  ],
};

let stop: (() => Promise<void>) | undefined;
afterEach(async () => {
  cleanup();
  await stop?.();
});

function mount() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return render(
    <QueryClientProvider client={client}>
      <StudentInvoicesCard studentId={5} />
    </QueryClientProvider>,
  );
}

describe('the student invoices card', () => {
  it('shows warnings, the columns and badges of uploads, portal invoices and lost ones, and reads again on "Yenile"', async () => {
    const service = await startTestService(() => ({ body: INVOICES }), user(['ROLE_FINANCE_PAYMENT_GIB']));
    stop = service.stop;
    mount();
    screen.getByText('Faturalar GİB üzerinden taranıyor, bu işlem kayıt süresine göre biraz zaman alabilir...');
    await screen.findByText('GIB2026000000007');
    expect(screen.getByRole('alert').textContent).toBe('GİB e-Arşiv portalına şu anda ulaşılamıyor.');
    expect(service.seen[0]).toMatchObject({ path: '/v1/payments/gib/student/invoices', query: { company_id: '1', student_id: '5' } });

    const rows = screen.getAllByRole('row').slice(1);
    const [upload, signed, lost] = rows.map((row) => within(row));
    upload!.getByText('Yüklenen Dosya');
    upload!.getByText('#12');
    signed!.getByText('İmzalı');
    signed!.getByText('Veli');
    signed!.getByText('Kardeş kayıtlarda da görünür');
    signed!.getByText('Ödemeye bağlı değil');
    signed!.getByText('Satış');
    lost!.getByText("GİB'de Bulunamadı");
    expect(upload!.getByRole('button', { name: 'Görüntüle' })).toBeTruthy();
    expect(lost!.queryByRole('button', { name: 'Görüntüle' })).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Yenile' }));
    await screen.findByText(/taranıyor/);
    await screen.findByText('GIB2026000000007');
    expect(service.seen).toHaveLength(2);
  });

  it('says so without the e-Arşiv key, asking nothing', async () => {
    const service = await startTestService(() => ({ body: INVOICES }), user(['ROLE_APPLICATIONS']));
    stop = service.stop;
    mount();
    screen.getByText('Faturaları görüntülemek için E-Arşiv (GİB) yetkiniz bulunmuyor.');
    expect(service.seen).toHaveLength(0);
  });

  it('has its empty text', async () => {
    const service = await startTestService(() => ({ body: { invoices: [], warnings: [] } }), user(['ROLE_FINANCE_PAYMENT_GIB']));
    stop = service.stop;
    mount();
    await screen.findByText('Bu öğrenciye ait fatura bulunamadı.');
  });
});
