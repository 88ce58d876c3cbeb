import { describe, expect, it } from 'vitest';
import type { Branch } from './api';
import { branchFieldsOf, branchSchema, formValuesOf } from './forms';

const stored: Branch = {
  id: 3,
  company_name: 'Merkez',
  contact_name: 'Ali',
  contact_surname: 'Kaya',
  contact_phone: '+90 555 123 45 67',
  created_at: '2026-01-02 10:00:00',
};

describe('branch form', () => {
  it('sends the stored phone untouched unless the phone was edited, then its 10 digits', () => {
    const values = { ...formValuesOf(stored), company_name: 'Merkez Şube' };
    expect(branchFieldsOf(values, false, stored)).toEqual({
      company_name: 'Merkez Şube',
      contact_name: 'Ali',
      contact_surname: 'Kaya',
      contact_phone: '+90 555 123 45 67',
    });
    expect(branchFieldsOf({ ...values, contact_phone: '(532) 111-2233' }, true, stored).contact_phone).toBe('5321112233');
    expect(branchFieldsOf({ ...values, contact_phone: '0532 111 22 33' }, false).contact_phone).toBe('5321112233');
  });

  it.each([
    ['company_name', '   ', 'Lütfen şube adını belirtin'],
    ['contact_name', '', 'Lütfen şube yetkili adını belirtin'],
    ['contact_surname', ' \t', 'Lütfen şube yetkili soyadını belirtin'],
    ['contact_phone', '', 'Lütfen şube yetkili telefon numarasını belirtin.'],
  ])('refuses %s = %j on create and on update alike', (field, value, message) => {
    const result = branchSchema.safeParse({ ...formValuesOf(stored), [field]: value });
    expect(result.success).toBe(false);
    expect(result.error?.issues.map((issue) => [issue.path.join('.'), issue.message])).toEqual([[field, message]]);
  });
});
