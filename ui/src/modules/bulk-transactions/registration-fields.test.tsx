// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { startTestService } from '@/auth/institution/test-service';
import { sessionStore } from '@/auth/session-store';
import { validateRows } from '@/components/app/spreadsheet-import/core';
import { LOOKUPS, lookupQuery } from '@/lib/lookups';
import { registrationImportFields } from './registration-fields';
import { useRegistrationImportFields } from './use-registration-import-fields';

const LOOKUP_ROWS = {
  classes: [{ id: 9, name: '9. Sınıf' }, { id: 10, name: '10. Sınıf' }],
  classBranches: [{ id: 91, name: '9-A', classes_id: 9 }, { id: null, name: 'kayıp' }],
  periods: [{ id: 3, name: '2025-2026 Eğitim Öğretim Yılı' }],
  paymentMethods: [{ id: 1, name: 'Nakit' }, { id: 2, name: 'Havale' }],
  installments: [{ id: 1, number_of_installments: 1 }, { id: 3, number_of_installments: 3 }],
};

const optionsOf = (fields: ReturnType<typeof registrationImportFields>, key: string) => {
  const type = fields.find((field) => field.key === key)?.fieldType;
  return type?.type === 'select' ? type.options : undefined;
};

describe('the student import fields', () => {
  it('come in the template order with their kinds and options from the lookups', () => {
    const fields = registrationImportFields(LOOKUP_ROWS);
    expect(fields.map((field) => [field.label, field.key, field.fieldType.type])).toEqual([
      ['TC Kimlik No', 'identity', 'input'], ['Adı Soyadı', 'name_lastname', 'input'], ['Doğum Tarihi', 'date_of_birth', 'input'],
      ['Email Adresi', 'email', 'input'], ['Telefon Numarası', 'phone', 'input'], ['Sınıfı', 'class', 'select'],
      ['Şube', 'class_branch', 'select'], ['Veli TC Kimlik No', 'parent_identity', 'input'],
      ['Veli Adı Soyadı', 'parent_name_lastname', 'input'], ['Adres', 'address', 'input'],
      ['Veli Telefon Numarası', 'parent_phone', 'input'], ['Veli Email', 'parent_email', 'input'], ['Dönem', 'active_period', 'select'],
      ['Kayıt Ücreti', 'registration_fee', 'input'], ['Ödeme Yöntemi', 'payment_method', 'select'],
      ['Taksit Sayısı', 'payment_installment', 'select'], ['Bildirim İzinleri', 'notification_permission', 'checkbox'], ['Not', 'notes', 'input'],
    ]);
    expect(optionsOf(fields, 'class')).toEqual([{ label: '9. Sınıf', value: 9 }, { label: '10. Sınıf', value: 10 }]);
    expect(optionsOf(fields, 'class_branch')).toEqual([{ label: '9-A', value: 91 }]);
    expect(optionsOf(fields, 'payment_installment')).toEqual([{ label: '1', value: 1 }, { label: '3', value: 3 }]);
    // Every rule is an error; the last two columns may stay empty.
    const rules = fields.flatMap((field) => (field.validations ?? []).map((rule) => [field.key, rule.rule, rule.level]));
    expect(rules.every(([, , level]) => level === 'error')).toBe(true);
    expect(fields.filter((field) => !field.validations).map((field) => field.key)).toEqual(['notification_permission', 'notes']);
  });

  it('mark both rows that repeat an identity number, and only those', () => {
    const fields = registrationImportFields(LOOKUP_ROWS);
    const row = (id: string, identity: string) => ({ id, values: { identity, name_lastname: 'A' }, errors: null });
    const checked = validateRows([row('a', '111'), row('b', '222'), row('c', '111')], fields);
    expect(checked.map((r) => r.errors?.identity?.message ?? null)).toEqual([
      'T.C kimlik numaraları benzersiz olmalı', null, 'T.C kimlik numaraları benzersiz olmalı',
    ]);
  });
});

describe('useRegistrationImportFields', () => {
  afterEach(() => {
    cleanup();
    sessionStore.clear();
  });

  it('builds the fields again when a lookup changes', async () => {
    const answers: Record<string, unknown> = {
      '/v1/classes/list': LOOKUP_ROWS.classes, '/v1/classesBranch/list': LOOKUP_ROWS.classBranches,
      '/v1/periods/list': LOOKUP_ROWS.periods, '/v1/paymentmethod/list': LOOKUP_ROWS.paymentMethods,
      '/v1/paymentinstallment/list': LOOKUP_ROWS.installments,
    };
    const service = await startTestService(({ path }) => ({ body: answers[path] ?? [] }), {
      id: 5, company_id: 1, company: { id: 1 }, authorization_keys: [],
    } as never);
    const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={client}>{children}</QueryClientProvider>;
    try {
      const { result } = renderHook(() => useRegistrationImportFields(), { wrapper });
      await waitFor(() => expect(optionsOf(result.current, 'payment_installment')).toHaveLength(2));
      expect(optionsOf(result.current, 'class')).toHaveLength(2);
      const before = result.current;
      act(() => client.setQueryData(lookupQuery(LOOKUPS.classes, 1).queryKey, [{ id: 11, name: '11. Sınıf' }]));
      await waitFor(() => expect(optionsOf(result.current, 'class')).toEqual([{ label: '11. Sınıf', value: 11 }]));
      expect(result.current).not.toBe(before);
      expect(new Set(service.seen.map((r) => r.path))).toEqual(new Set(Object.keys(answers)));
    } finally {
      cleanup();
      await service.stop();
    }
  });
});
