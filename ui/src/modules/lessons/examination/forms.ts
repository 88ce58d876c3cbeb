// The roll call's filter forms: their rules with the exact messages, and the bodies they send.
import type { Id } from '@/lib/api';
import type { AbsencesBody, RollCallBody } from './api';

export type Errors<K extends string> = Partial<Record<K, string>>;

export interface RollCallFilter {
  classes_branch: Id | null;
  examination_date: string;
}

export function rollCallErrors(filter: RollCallFilter): Errors<keyof RollCallFilter> {
  const errors: Errors<keyof RollCallFilter> = {};
  if (filter.classes_branch === null || filter.classes_branch === '') errors.classes_branch = 'Lütfen şube belirtin';
  if (!filter.examination_date) errors.examination_date = 'Lütfen tarih belirtin.';
  return errors;
}

export const rollCallBody = (filter: RollCallFilter): RollCallBody => ({ classes_branch: filter.classes_branch!, examination_date: filter.examination_date });

export interface AbsencesFilter {
  classes_branch: Id | null;
  examination_date_start: string;
  examination_date_end: string;
  /** As typed. */
  min_record_count: string;
}

export const ABSENCES_DEFAULTS: AbsencesFilter = { classes_branch: null, examination_date_start: '', examination_date_end: '', min_record_count: '1' };

export function absencesErrors(filter: AbsencesFilter): Errors<keyof AbsencesFilter> {
  const errors: Errors<keyof AbsencesFilter> = {};
  if (!filter.examination_date_start) errors.examination_date_start = 'Lütfen tarih belirtin.';
  if (!filter.examination_date_end) errors.examination_date_end = 'Lütfen tarih belirtin.';
  else if (filter.examination_date_start && filter.examination_date_end < filter.examination_date_start)
    errors.examination_date_end = 'Bitiş tarihi başlangıç tarihinden önce olamaz';
  const min = filter.min_record_count.trim();
  if (min === '') errors.min_record_count = 'Lütfen kayıt sayısı belirtin.';
  else if (!/^\d+$/.test(min) || Number(min) < 1) errors.min_record_count = 'Lütfen geçerli bir kayıt sayısı belirtin';
  return errors;
}

export const absencesBody = (filter: AbsencesFilter): AbsencesBody => ({
  classes_branch: filter.classes_branch ?? '',
  examination_date: '',
  examination_date_start: filter.examination_date_start,
  examination_date_end: filter.examination_date_end,
  min_record_count: Number(filter.min_record_count.trim()),
});

export const hasErrors = (errors: object) => Object.keys(errors).length > 0;
