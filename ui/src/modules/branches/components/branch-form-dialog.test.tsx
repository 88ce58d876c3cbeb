// @vitest-environment jsdom
import { QueryClientProvider } from '@tanstack/react-query';
import { cleanup, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { startTestService } from '@/auth/institution/test-service';
import { createQueryClient } from '@/lib/query';
import type { Branch } from '../api';
import { BranchFormDialog } from './branch-form-dialog';

let service: Awaited<ReturnType<typeof startTestService>>;
const posted = () => service.seen.filter((request) => request.method === 'POST').map(({ path, body }) => ({ path, body: JSON.parse(body) }));

beforeAll(async () => {
  const user = { id: 7, company_id: 4, company: { id: 4 } };
  service = await startTestService((request) => ({ body: request.method === 'GET' ? user : {} }), user);
});
afterAll(() => service.stop());
afterEach(() => {
  cleanup();
  service.seen.length = 0;
});

// Stored in a shape the form would not produce itself.
const stored: Branch = { id: 3, company_name: 'Merkez', contact_name: 'Ali', contact_surname: 'Kaya', contact_phone: '+90 532 111 22 33', created_at: '2026-01-02' };

function openEdit() {
  let open = true;
  render(
    <QueryClientProvider client={createQueryClient()}>
      <BranchFormDialog open={open} onOpenChange={(next) => (open = next)} branch={stored} />
    </QueryClientProvider>,
  );
  return () => open;
}

// Typing in jsdom is slow on a loaded machine: no pause between keys, and room beyond the default 5 s.
const user = userEvent.setup({ delay: null });

describe('BranchFormDialog', { timeout: 20_000 }, () => {
  it('sends the record back with the stored phone when the phone was not edited', async () => {
    const isOpen = openEdit();
    expect(screen.getByLabelText('Yetkili Telefon Numarası')).toHaveValue('(532) 111-2233');
    await user.type(screen.getByLabelText('Yetkili Adı'), 'ye');
    await user.click(screen.getByRole('button', { name: 'Düzenle' }));
    await waitFor(() => expect(isOpen()).toBe(false), { timeout: 10_000 });
    expect(posted()).toEqual([{ path: '/v1/branches/update', body: { ...stored, contact_name: 'Aliye', company_id: 4 } }]);
  });

  it('sends the 10 digits of an edited phone', async () => {
    const isOpen = openEdit();
    const phone = screen.getByLabelText('Yetkili Telefon Numarası');
    await user.clear(phone);
    await user.type(phone, '05321112244');
    await user.click(screen.getByRole('button', { name: 'Düzenle' }));
    await waitFor(() => expect(isOpen()).toBe(false), { timeout: 10_000 });
    expect(posted()[0]?.body.contact_phone).toBe('5321112244');
  });
});
