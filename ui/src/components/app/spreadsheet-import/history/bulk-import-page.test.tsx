// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { startTestService, type Answer, type SeenRequest } from '@/auth/institution/test-service';
import { platform } from '@/platform/platform';
import { studentFields } from '../core/testing/fields';
import { bulkApi } from './bulk-api';
import { BulkImportPage } from './bulk-import-page';

const COMPANY = 7;
const HISTORY = {
  results: [{ id: 41, type: 'Öğrenci', successful_transaction: 18, failed_transaction: 2, total_transaction: 20, transaction_status: 1, created_at: '2024-03-05 14:30:00' }],
  page: 1,
  limit: 10,
  totalPages: 1,
  totalResults: 1,
};

let stop: (() => Promise<void>) | null = null;
afterEach(async () => {
  cleanup();
  vi.restoreAllMocks();
  await stop?.();
  stop = null;
});

async function service(answer: (request: SeenRequest) => Answer, keys: string[]) {
  const started = await startTestService(answer, { id: 1, company_id: COMPANY, company: { id: COMPANY }, authorization_keys: keys } as never);
  stop = started.stop;
  return started.seen;
}

const renderPage = () =>
  render(
    <QueryClientProvider client={new QueryClient({ defaultOptions: { queries: { retry: false } } })}>
      <MemoryRouter>
        <BulkImportPage kind="registration" title="Toplu Öğrenci İşlemleri" fields={studentFields} />
      </MemoryRouter>
    </QueryClientProvider>,
  );

describe('the bulk import page', () => {
  it('lists the history newest first and offers the import only with its permission', async () => {
    const seen = await service(() => ({ body: HISTORY }), ['ROLE_BULK_TRANSACTION_REGISTRATION', 'ROLE_BULK_TRANSACTION_REGISTRATION_CREATE']);
    renderPage();
    const row = await screen.findByRole('row', { name: /41/ });
    expect(within(row).getAllByRole('cell').map((cell) => cell.textContent)).toEqual(['41', 'Öğrenci', '18', '2', '20', 'Tamamlandı', '05.03.2024 14:30']);
    expect(screen.getAllByRole('columnheader').map((cell) => cell.textContent)).toEqual(
      expect.arrayContaining(['İşlem No.', 'Kayıt Tipi', 'Başarılı İşlem Sayısı', 'İşlem Durumu', 'Oluşturma Tarihi']),
    );
    expect(seen.map((r) => [r.method, r.path, r.query])).toEqual([
      ['GET', '/v1/bulk-transactions/registration/list', { page: '1', limit: '10', sortBy: 'desc', company_id: String(COMPANY) }],
    ]);
    expect(screen.getByRole('button', { name: 'Toplu İşlem' })).toBeInTheDocument();
    cleanup();

    await stop?.();
    await service(() => ({ body: HISTORY }), ['ROLE_BULK_TRANSACTION_REGISTRATION']);
    renderPage();
    await screen.findByRole('row', { name: /41/ });
    expect(screen.getByRole('button', { name: 'Şablon İndir' })).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Toplu İşlem' })).toBeNull();
  });

  it('saves the template under the fallback name when the service names none', async () => {
    const seen = await service((request) => ({ body: request.path.endsWith('/download') ? 'PK' : HISTORY }), []);
    const save = vi.spyOn(platform, 'saveFile').mockResolvedValue();
    renderPage();
    await userEvent.click(screen.getByRole('button', { name: 'Şablon İndir' }));
    await waitFor(() => expect(save).toHaveBeenCalledOnce());
    expect(save.mock.calls[0]![0].filename).toMatch(/^toplu_ogrenci_islemleri_\d{8}_\d{6}\.xlsx$/);
    const download = seen.find((r) => r.path.endsWith('/download'))!;
    expect([download.method, JSON.parse(download.body)]).toEqual(['POST', { company_id: COMPANY }]);
  });

  it('sends the whole result under the kind’s name', async () => {
    const seen = await service(() => ({ body: {} }), []);
    const result = { validData: [{ price: '10' }], invalidData: [], all: [{ price: '10', __index: 'a', __errors: null }] };
    await bulkApi.upload('payments', COMPANY, result);
    expect(seen.map((r) => [r.method, r.path, JSON.parse(r.body)])).toEqual([
      ['POST', '/v1/bulk-transactions/payments/upload', { company_id: COMPANY, payments: result }],
    ]);
  });
});
