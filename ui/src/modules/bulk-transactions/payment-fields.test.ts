import { describe, expect, it } from 'vitest';
import { paymentImportFields } from './payment-fields';

describe('the payment import fields', () => {
  it('are the seven columns in order, with their choices from the lookups', () => {
    const fields = paymentImportFields({
      students: [{ id: 4, name_lastname: 'Ali Veli' }, { name_lastname: 'no id' }],
      methods: [{ id: 1, name: 'Nakit' }],
      banks: [{ unique_id: 'B-00001', account_name: 'Tahsilat Hesabı' }],
      cashes: [{ unique_id: 'K-00001', name: 'Merkez Kasa' }],
    });
    expect(fields.map((field) => [field.key, field.label])).toEqual([
      ['registration_id', 'Adı Soyadı'], ['payment_method_id', 'Ödeme Yöntemi'], ['bank_id', 'Banka'], ['cash_id', 'Kasa'],
      ['transaction_date', 'İşlem Tarihi'], ['price', 'Ödeme Tutarı'], ['payment_note', 'Ödeme Notu'],
    ]);
    const choices = (key: string) => {
      const type = fields.find((field) => field.key === key)!.fieldType;
      return type.type === 'select' ? type.options : null;
    };
    expect(choices('registration_id')).toEqual([{ label: 'Ali Veli', value: 4 }]);
    expect(choices('bank_id')).toEqual([{ label: 'Tahsilat Hesabı', value: 'B-00001' }]);
    expect(choices('cash_id')).toEqual([{ label: 'Merkez Kasa', value: 'K-00001' }]);
    // Bank and cash are optional: whether a row needs one depends on its method, which the service decides.
    expect(fields.filter((field) => field.validations?.length).map((field) => [field.key, field.validations![0]!.errorMessage])).toEqual([
      ['registration_id', 'Adı Soyadı bilgisi zorunlu'], ['payment_method_id', 'Ödeme yöntemi zorunlu'],
      ['transaction_date', 'İşlem tarihi zorunlu'], ['price', 'Ödeme tutarı zorunlu'],
    ]);
  });
});
