// The payment import's field set, built from the lookups it chooses from.
import type { ImportField, ImportTexts } from '@/components/app/spreadsheet-import/core';
import { choiceOptions as options, required } from './import-choices';

type Row = Record<string, unknown>;

export interface PaymentImportLookups {
  students: readonly Row[];
  methods: readonly Row[];
  banks: readonly Row[];
  cashes: readonly Row[];
}

export function paymentImportFields({ students, methods, banks, cashes }: PaymentImportLookups): ImportField[] {
  return [
    {
      key: 'registration_id', label: 'Adı Soyadı', example: 'Örnek Adı Soyadı',
      fieldType: { type: 'select', options: options(students, 'name_lastname') }, validations: required('Adı Soyadı bilgisi zorunlu'),
    },
    {
      key: 'payment_method_id', label: 'Ödeme Yöntemi', example: 'Havale',
      fieldType: { type: 'select', options: options(methods, 'name') }, validations: required('Ödeme yöntemi zorunlu'),
    },
    { key: 'bank_id', label: 'Banka', example: 'Banka Seçimi', fieldType: { type: 'select', options: options(banks, 'account_name', 'unique_id') } },
    { key: 'cash_id', label: 'Kasa', example: 'Kasa Seçimi', fieldType: { type: 'select', options: options(cashes, 'name', 'unique_id') } },
    {
      key: 'transaction_date', label: 'İşlem Tarihi', example: '2005-10-10 veya 10.10.2005', fieldType: { type: 'input' },
      validations: required('İşlem tarihi zorunlu'),
    },
    { key: 'price', label: 'Ödeme Tutarı', example: '25000', fieldType: { type: 'input' }, validations: required('Ödeme tutarı zorunlu') },
    { key: 'payment_note', label: 'Ödeme Notu', example: 'Ödeme notunu girin', fieldType: { type: 'input' } },
  ];
}

export const PAYMENT_IMPORT_TEXTS: Partial<ImportTexts> = {
  uploadTitle: 'Ödeme Verilerini Yükle',
  dropZoneHint: 'İzin verilen dosya tipleri: .xlsx, .xls veya .csv',
};
