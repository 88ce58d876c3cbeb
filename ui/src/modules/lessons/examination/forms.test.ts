import { describe, expect, it } from 'vitest';
import { ABSENCES_DEFAULTS, absencesBody, absencesErrors, rollCallErrors } from './forms';

describe('roll call filters', () => {
  it('needs a branch and a date', () => {
    expect(rollCallErrors({ classes_branch: null, examination_date: '' })).toEqual({ classes_branch: 'Lütfen şube belirtin', examination_date: 'Lütfen tarih belirtin.' });
    expect(rollCallErrors({ classes_branch: 4, examination_date: '2026-12-21' })).toEqual({});
  });

  const filled = { ...ABSENCES_DEFAULTS, examination_date_start: '2026-12-01', examination_date_end: '2026-12-31' };
  it.each([
    ['the defaults', ABSENCES_DEFAULTS, { examination_date_start: 'Lütfen tarih belirtin.', examination_date_end: 'Lütfen tarih belirtin.' }],
    ['a full filter', filled, {}],
    ['the same day', { ...filled, examination_date_end: '2026-12-01' }, {}],
    ['an end before the start', { ...filled, examination_date_end: '2026-11-30' }, { examination_date_end: 'Bitiş tarihi başlangıç tarihinden önce olamaz' }],
    ['no minimum', { ...filled, min_record_count: ' ' }, { min_record_count: 'Lütfen kayıt sayısı belirtin.' }],
    ['a minimum of 0', { ...filled, min_record_count: '0' }, { min_record_count: 'Lütfen geçerli bir kayıt sayısı belirtin' }],
    ['a fraction', { ...filled, min_record_count: '1.5' }, { min_record_count: 'Lütfen geçerli bir kayıt sayısı belirtin' }],
  ])('absences: %s', (_, filter, errors) => expect(absencesErrors(filter)).toEqual(errors));

  it('sends an empty branch for all and the minimum as a number', () =>
    expect(absencesBody({ ...filled, min_record_count: '3' })).toEqual({
      classes_branch: '', examination_date: '', examination_date_start: '2026-12-01', examination_date_end: '2026-12-31', min_record_count: 3,
    }));
});
