// @vitest-environment jsdom
import { QueryClientProvider } from '@tanstack/react-query';
import { cleanup, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { sessionStore } from '@/auth/session-store';
import { overrideRuntimeConfigForTests } from '@/config/env';
import { createQueryClient } from '@/lib/query';
import type { Branch } from '../api';
import { BranchFormDialog } from './branch-form-dialog';

// A loopback service that records the bodies posted to it.
let server: Server;
let posted: { path: string; body: Record<string, unknown> }[] = [];

beforeAll(async () => {
  server = createServer((request, response) => {
    let text = '';
    request.on('data', (chunk) => (text += chunk));
    request.on('end', () => {
      const headers = { 'content-type': 'application/json', 'access-control-allow-origin': '*', 'access-control-allow-headers': '*' };
      if (request.method === 'POST') posted.push({ path: new URL(request.url ?? '/', 'http://x').pathname, body: JSON.parse(text) });
      response.writeHead(request.method === 'OPTIONS' ? 204 : 200, headers);
      response.end(request.method === 'GET' ? JSON.stringify({ id: 7, company_id: 4, company: { id: 4 } }) : '{}');
    });
  });
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  overrideRuntimeConfigForTests({ API_URL: `http://127.0.0.1:${(server.address() as AddressInfo).port}/v1` });
  sessionStore.signIn({
    tokens: { access: { token: 't', expires: '' }, refresh: { token: 'r', expires: '' } },
    user: { id: 7, company_id: 4, company: { id: 4 } },
  });
});
afterAll(async () => {
  sessionStore.clear();
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
});
afterEach(() => {
  cleanup();
  posted = [];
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

describe('BranchFormDialog', () => {
  it('sends the record back with the stored phone when the phone was not edited', async () => {
    const isOpen = openEdit();
    expect(screen.getByLabelText('Yetkili Telefon Numarası')).toHaveValue('(532) 111-2233');
    await userEvent.type(screen.getByLabelText('Yetkili Adı'), 'ye');
    await userEvent.click(screen.getByRole('button', { name: 'Düzenle' }));
    await waitFor(() => expect(isOpen()).toBe(false));
    expect(posted).toEqual([{ path: '/v1/branches/update', body: { ...stored, contact_name: 'Aliye', company_id: 4 } }]);
  });

  it('sends the 10 digits of an edited phone', async () => {
    const isOpen = openEdit();
    const phone = screen.getByLabelText('Yetkili Telefon Numarası');
    await userEvent.clear(phone);
    await userEvent.type(phone, '05321112244');
    await userEvent.click(screen.getByRole('button', { name: 'Düzenle' }));
    await waitFor(() => expect(isOpen()).toBe(false));
    expect(posted[0]?.body.contact_phone).toBe('5321112244');
  });
});
