import { describe, expect, it } from 'vitest';
import { changeEffectsOn } from '@/lib/query/testing';
import { paymentChanges, paymentKeys, type PaymentChange } from './api';
import type { Payment } from './payment-forms';
import {
  externalInvoiceUrl, isGibVerified, rowActions, selectionSummary, virmanBody, virmanSource,
} from './payment-rules';

const PAYMENT: Payment = {
  id: 42, price: 1250.75, cash_id: null, bank_id: 'B-00001', is_transfered: false,
  registration: { name_lastname: 'Elif Kaya', unique_id: 'S-00002', created_at: '2025-09-02 09:00:00' },
};

describe('row actions per row kind', () => {
  const names = (row: Payment, unlocked?: boolean) => rowActions(row, unlocked).map((a) => (a.disabled ? `${a.action}(off)` : a.action));
  it.each([
    ['plain', PAYMENT, false, ['receipt', 'edit', 'delete', 'virman', 'uploadInvoice', 'createEArchive']],
    ['transferred', { ...PAYMENT, is_transfered: true }, false, ['receipt', 'edit', 'delete', 'virman(off)', 'uploadInvoice', 'createEArchive']],
    ['moved but not locked', PAYMENT, true, ['receipt', 'edit', 'delete', 'relock', 'uploadInvoice', 'createEArchive']],
    ['online', { ...PAYMENT, marketplace: { payment_id: 'x' } }, false, ['receipt', 'edit', 'onlineDetails', 'uploadInvoice', 'createEArchive']],
    ['with a file', { ...PAYMENT, invoice_url: 'http://h/f.pdf' }, false, ['receipt', 'edit', 'delete', 'virman', 'viewInvoice', 'deleteInvoice']],
    ['with an e-Arşiv invoice', { ...PAYMENT, invoice_number: 'GIB2026' }, false, ['receipt', 'edit', 'delete', 'virman', 'viewEArchive', 'uploadInvoice']],
  ] as const)('%s', (_, row, unlocked, expected) => {
    expect(names(row, unlocked)).toEqual(expected);
  });
});

describe('virman', () => {
  it('moves from the cash box when the payment has both accounts', () => {
    expect(virmanSource({ ...PAYMENT, cash_id: 'K-00001' })).toEqual({ kind: 'kasa', id: 'K-00001' });
    expect(virmanSource(PAYMENT)).toEqual({ kind: 'banka', id: 'B-00001' });
  });
  it('composes the description and body', () => {
    expect(virmanBody(1, PAYMENT, { target: 'kasa', target_id: 'K-00002', description: 'Kasaya' })).toEqual({
      description: "Kasaya  -  42 nolu ödemede S-00002 ID'li Elif Kaya adlı öğrencinin 02.09.2025 tarihine ait ödemesidir.  ",
      target_id: 'K-00002', target: 'kasa', price: 1250.75, source_id: 'B-00001', source: 'banka', company_id: 1,
    });
  });
});

describe('checks', () => {
  it('sums the selection in kuruş', () => {
    expect(selectionSummary([{ id: 1, price: 0.1 }, { id: 2, price: '0.2' }, { id: 3, price: 'x' }, { id: 4 }])).toEqual({ count: 4, total: 0.3 });
  });
  it.each([
    [{ result: { data: 'token' } }, true], [{ result: { data: '' } }, false], [{ result: [{ data: 'x' }] }, false],
    [{ result: 'x' }, false], [{}, false], [null, false], ['ok', false], [{ result: { data: 5 } }, false],
  ])('e-Arşiv status %j verified: %s', (status, verified) => {
    expect(isGibVerified(status)).toBe(verified);
  });
  it.each([
    ['http://127.0.0.1:1/payment-invoices/a.pdf', 'http://127.0.0.1:1/payment-invoices/a.pdf'],
    ['https://ornek.test/f', 'https://ornek.test/f'],
    ['javascript:alert(1)', null], ['file:///etc/passwd', null], ['/relative', null], [42, null],
  ])('invoice address %j opens as %j', (url, opened) => {
    expect(externalInvoiceUrl(url)).toBe(opened);
  });
});

describe('change effects', () => {
  const KEYS = {
    paymentList: paymentKeys.list(1, null),
    plan: paymentKeys.plan(1, 7),
    report: ['payments', 'end-of-day-report', 1, { run: 1 }],
    gib: paymentKeys.gibStatus(1),
    gibRecord: ['payments', 'gib-record', 1],
    cashList: ['cashes', 'list', 1],
    bankLookup: ['banks', 'lookup', 1],
    transfers: ['transfers', 'list', 1, {}],
  };
  it.each([
    ['create', [], ['bankLookup', 'cashList']],
    ['update', ['paymentList'], ['bankLookup', 'cashList']],
    ['delete', ['paymentList'], ['bankLookup', 'cashList']],
    ['bulkDelete', ['paymentList'], ['bankLookup', 'cashList']],
    ['bulkMethod', ['paymentList'], ['bankLookup', 'cashList']],
    ['invoice', ['paymentList'], []],
    ['virman', [], ['bankLookup', 'cashList']],
    ['lock', ['paymentList', 'plan', 'report'], []],
  ] satisfies [PaymentChange, string[], string[]][])('%s', async (change, refetched, staleOnly) => {
    expect(await changeEffectsOn(KEYS, { meta: paymentChanges.meta(change, 1) })).toEqual({ refetched, staleOnly });
  });
});
