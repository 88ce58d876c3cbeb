import { describe, expect, it } from 'vitest';
import { gibKeys } from './api';
import { credentialsOf } from './credentials';
import { defaultFilters, pageApprovalCode, portalFilters, searchInvoices, selectionOffered, splitName, studentApprovalCode, studentInvoiceBadge, studentInvoiceKey } from './rules';
import { isGibVerified } from '../payment-rules';

const row = (approvalStatus: string, titleOrFullName = 'x') => ({ uuid: approvalStatus + titleOrFullName, approvalStatus, titleOrFullName });

describe('e-Arşiv rules', () => {
  it('counts credentials only when both texts are there', () => {
    expect(credentialsOf({ username: 'u', password: 'p' })).toEqual({ username: 'u', password: 'p' });
    for (const answer of [null, '', {}, { username: 'u' }, { username: ' ', password: 'p' }, { username: 'u', password: '' }, []]) {
      expect(credentialsOf(answer)).toBeNull();
    }
  });

  it('verifies only an object result with a non-empty code', () => {
    expect(isGibVerified({ result: { data: '3', id: 1 } })).toBe(true);
    for (const status of [{}, null, { result: [] }, { result: [{ data: '3' }] }, { result: { data: ' ' } }, { result: { data: 3 } }]) {
      expect(isGibVerified(status)).toBe(false);
    }
  });

  it('splits names on the last word', () => {
    expect(splitName('Ayşe Nur Kaya')).toEqual({ firstName: 'Ayşe Nur', lastName: 'Kaya' });
    expect(splitName('  Cem  ')).toEqual({ firstName: '', lastName: 'Cem' });
    expect(splitName(null)).toEqual({ firstName: '', lastName: '' });
  });

  it('gives each origin its approval code', () => {
    expect([row('Onaylandı'), row('Onaylanmadı'), row('Silinmiş')].map(pageApprovalCode)).toEqual(['1', 0, 0]);
    expect(['Onaylandı', 'Onaylanmadı', 'Silinmiş', null].map(studentApprovalCode)).toEqual(['1', '0', 'auto', 'auto']);
  });

  it('searches the loaded rows by name in Turkish lower case', () => {
    const rows = [row('Onaylandı', 'İSTANBUL Kırtasiye'), row('Onaylandı', 'Ankara Servis')];
    expect(searchInvoices(rows, '  istanbul ').map((r) => r.titleOrFullName)).toEqual(['İSTANBUL Kırtasiye']);
    expect(searchInvoices(rows, '')).toHaveLength(2);
  });

  it('offers selection unless only signed ones were asked for, and only with a draft shown', () => {
    expect(selectionOffered('all', [row('Onaylandı'), row('Onaylanmadı')])).toBe(true);
    expect(selectionOffered('1', [row('Onaylanmadı')])).toBe(false);
    expect(selectionOffered('0', [row('Silinmiş')])).toBe(false);
  });

  it('defaults to a month back and a day ahead, sent as dd/MM/yyyy', () => {
    expect(portalFilters(defaultFilters(new Date(2026, 2, 31)))).toEqual({ startDate: '03/03/2026', endDate: '01/04/2026', approvalStatus: 'all' });
  });

  it('badges and keys a student invoice', () => {
    expect(studentInvoiceBadge({ source: 'upload' })).toEqual({ label: 'Yüklenen Dosya', tone: 'primary' });
    expect(studentInvoiceBadge({ not_found: true, approvalStatus: 'Onaylandı' }).label).toBe("GİB'de Bulunamadı");
    expect(studentInvoiceBadge({ approvalStatus: 'Onaylanmadı' })).toEqual({ label: 'Taslak', tone: 'warning' });
    expect(studentInvoiceBadge({ approvalStatus: '' })).toEqual({ label: 'Bilinmiyor', tone: 'secondary' });
    expect(studentInvoiceKey({ payment_id: 7 }, 2)).toBe('upload-7-2');
    expect(studentInvoiceKey({ uuid: 'u-1' }, 2)).toBe('u-1');
  });

  it('keeps the password out of every listing key', () => {
    const filters = { startDate: '01/01/2026', endDate: '02/01/2026', approvalStatus: 'all' as const };
    const keys = [gibKeys.invoices(1, 'kullanici', filters), gibKeys.listing(1, 'kullanici', filters), gibKeys.profile(1, 'kullanici', 2)];
    for (const key of keys) expect(JSON.stringify(key)).not.toContain('sifre');
    expect(JSON.stringify(gibKeys.invoices(1, 'kullanici', { ...filters, password: 'sifre' } as never))).not.toContain('sifre');
  });
});
