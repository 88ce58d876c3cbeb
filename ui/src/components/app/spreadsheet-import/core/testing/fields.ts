import type { ImportField } from '../types';

/** A field set shaped like the student import's, small enough to read in a test. */
export const studentFields: ImportField[] = [
  {
    key: 'identity',
    label: 'TC Kimlik No',
    fieldType: { type: 'input' },
    example: '33333333333',
    validations: [
      { rule: 'required', errorMessage: 'T.C kimlik numarası zorunlu' },
      { rule: 'unique', errorMessage: 'T.C kimlik numaraları benzersiz olmalı' },
    ],
  },
  {
    key: 'name_lastname',
    label: 'Adı Soyadı',
    fieldType: { type: 'input' },
    example: 'Ali Veli',
    validations: [{ rule: 'required', errorMessage: 'Adı soyadı bilgisi zorunlu' }],
  },
  {
    key: 'class',
    label: 'Sınıfı',
    fieldType: {
      type: 'select',
      options: [
        { label: '8', value: 18 },
        { label: '9', value: 19 },
      ],
    },
    validations: [{ rule: 'required', errorMessage: 'Sınıfı zorunlu' }],
  },
  {
    key: 'notification_permission',
    label: 'Bildirim İzinleri',
    fieldType: { type: 'checkbox' },
  },
  { key: 'notes', label: 'Not', fieldType: { type: 'input' } },
];
