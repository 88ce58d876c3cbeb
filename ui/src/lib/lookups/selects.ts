import type { LookupName } from './lookups';
import {
  bankLabel, cashLabel, employeeLabel, installmentLabel, nameLabel, studentLabel, valueById, valueByUniqueId,
} from './options';

type Row = Record<string, unknown>;

export interface LookupSelectSpec {
  lookup: LookupName;
  value: (row: Row) => unknown;
  label: (row: Row) => string;
  /** Undefined: the select's own default. */
  placeholder?: string;
  emptyText?: string;
}

/** The selects bound to a lookup: where their options come from and what they say. */
export const LOOKUP_SELECTS = {
  class: { lookup: 'classes', value: valueById, label: nameLabel, placeholder: 'Sınıf seçin', emptyText: 'Sınıf bulunamadı' },
  classBranch: { lookup: 'classesBranch', value: valueById, label: nameLabel, placeholder: 'Şube seçin', emptyText: 'Şube bulunamadı' },
  student: { lookup: 'registrations', value: valueById, label: (r) => studentLabel(r), placeholder: 'Öğrenci seçin', emptyText: 'Kişi bulunamadı' },
  employee: { lookup: 'employees', value: valueById, label: employeeLabel, placeholder: 'Personel seçin', emptyText: 'Kişi bulunamadı' },
  period: { lookup: 'periods', value: valueById, label: nameLabel, placeholder: 'Dönem seçin', emptyText: 'Dönem bulunamadı' },
  paymentMethod: { lookup: 'paymentMethods', value: valueById, label: nameLabel, placeholder: 'Ödeme yöntemi seçin', emptyText: 'Ödeme yöntemi bulunamadı' },
  installmentCount: { lookup: 'paymentInstallments', value: valueById, label: installmentLabel },
  bank: { lookup: 'banks', value: valueByUniqueId, label: bankLabel, emptyText: 'Banka bulunamadı' },
  cash: { lookup: 'cashes', value: valueByUniqueId, label: cashLabel, emptyText: 'Kasa bulunamadı' },
  homeworkLesson: { lookup: 'homeworkLessons', value: valueById, label: nameLabel, placeholder: 'Ders seçin', emptyText: 'Ders bulunamadı' },
  managedLesson: { lookup: 'lessonsManagement', value: valueById, label: nameLabel, placeholder: 'Ders seçin', emptyText: 'Ders bulunamadı' },
  major: { lookup: 'majors', value: valueById, label: nameLabel, placeholder: 'Branş seçin', emptyText: 'Branş bulunamadı' },
  job: { lookup: 'jobs', value: valueById, label: nameLabel, placeholder: 'Meslek seçin', emptyText: 'Meslek bulunamadı' },
} as const satisfies Record<string, LookupSelectSpec>;

export type LookupSelectName = keyof typeof LOOKUP_SELECTS;
