// The student import's columns: what each cell becomes in a definite registration.
import type { ImportField } from '@/components/app/spreadsheet-import/core';
import { choiceOptions, required } from './import-choices';

type Row = Record<string, unknown>;

/** The five option lists the choice columns offer. */
export interface RegistrationImportLookups {
  classes: readonly Row[];
  classBranches: readonly Row[];
  periods: readonly Row[];
  paymentMethods: readonly Row[];
  installments: readonly Row[];
}

const input = { type: 'input' } as const;
const choice = (rows: readonly Row[], labelKey = 'name') => ({ type: 'select', options: choiceOptions(rows, labelKey) }) as const;

/** The import's fields in the template's order, the choices built from the lookups. */
export function registrationImportFields(lookups: RegistrationImportLookups): ImportField[] {
  return [
    {
      key: 'identity', label: 'TC Kimlik No', fieldType: input, example: '33333333333',
      validations: [
        { rule: 'required', errorMessage: 'T.C kimlik numarası zorunlu', level: 'error' },
        { rule: 'unique', errorMessage: 'T.C kimlik numaraları benzersiz olmalı', level: 'error' },
      ],
    },
    { key: 'name_lastname', label: 'Adı Soyadı', fieldType: input, example: 'Ali Veli', validations: required('Adı soyadı bilgisi zorunlu') },
    { key: 'date_of_birth', label: 'Doğum Tarihi', fieldType: input, example: '2005-10-10 veya 10.10.2005', validations: required('Doğum tarihi zorunlu') },
    { key: 'email', label: 'Email Adresi', fieldType: input, example: 'ali.veli@ornek.com', validations: required('Email adresi zorunlu') },
    { key: 'phone', label: 'Telefon Numarası', fieldType: input, example: '5465555555', validations: required('Telefon zorunlu') },
    { key: 'class', label: 'Sınıfı', fieldType: choice(lookups.classes), example: '8', validations: required('Sınıfı zorunlu') },
    { key: 'class_branch', label: 'Şube', fieldType: choice(lookups.classBranches), example: '8', validations: required('Şube zorunlu') },
    { key: 'parent_identity', label: 'Veli TC Kimlik No', fieldType: input, example: '33333333333', validations: required('Veli T.C kimlik numarası zorunlu') },
    { key: 'parent_name_lastname', label: 'Veli Adı Soyadı', fieldType: input, example: 'Ali Veli', validations: required('Veli adı soyadı bilgisi zorunlu') },
    { key: 'address', label: 'Adres', fieldType: input, example: 'XXX Mah.', validations: required('Adres bilgisi zorunlu') },
    { key: 'parent_phone', label: 'Veli Telefon Numarası', fieldType: input, example: '5465555555', validations: required('Veli Telefon Numarası zorunlu') },
    { key: 'parent_email', label: 'Veli Email', fieldType: input, example: 'veli@ornek.com', validations: required('Veli email adresi zorunlu') },
    { key: 'active_period', label: 'Dönem', fieldType: choice(lookups.periods), example: '2023-2024 Dönemi', validations: required('Dönem zorunlu') },
    { key: 'registration_fee', label: 'Kayıt Ücreti', fieldType: input, example: '25000', validations: required('Kayıt ücreti zorunlu') },
    { key: 'payment_method', label: 'Ödeme Yöntemi', fieldType: choice(lookups.paymentMethods), example: 'Havale', validations: required('Ödeme yöntemi zorunlu') },
    {
      key: 'payment_installment', label: 'Taksit Sayısı', fieldType: choice(lookups.installments, 'number_of_installments'), example: '3',
      validations: required('Taksit sayısı zorunlu'),
    },
    // Turkish sheets say "Evet"/"Hayır"; "true"/"yes" still count.
    { key: 'notification_permission', label: 'Bildirim İzinleri', fieldType: { type: 'checkbox', booleanMatches: { evet: true, hayır: false } }, example: 'true' },
    { key: 'notes', label: 'Not', fieldType: input, example: '....' },
  ];
}
