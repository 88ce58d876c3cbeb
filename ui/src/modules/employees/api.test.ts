import { describe, expect, it } from 'vitest';
import { changeEffectsOn } from '@/lib/query/testing';
import { employeeChanges, employeeKeys, hrChange, majorKeys } from './api';

const KEYS = {
  list: employeeKeys.list(1, { page: 1, limit: 10, sortBy: '', search: '', job_id: '' }),
  detail: employeeKeys.detail(1, 3),
  lookup: ['employees', 'lookup', 1, { page: 1, limit: 1000 }],
  overview3: employeeKeys.hr(1, 3, 'overview'),
  profile3: employeeKeys.hr(1, 3, 'profile'),
  overview4: employeeKeys.hr(1, 4, 'overview'),
  majors: majorKeys.list(1, { page: 1, limit: 10, sortBy: '', search: '' }),
  general: majorKeys.general(1),
  timetable: ['timetable', 'list', 1],
};

describe('change effects', () => {
  const registers = ['detail', 'general', 'list', 'lookup', 'majors', 'overview3', 'overview4', 'profile3'];
  it.each([['employee'], ['major']] as const)('%s reads both registers again', async (change) => {
    expect(await changeEffectsOn(KEYS, { meta: employeeChanges.meta(change, 1) })).toEqual({ refetched: registers, staleOnly: [] });
  });

  it('an HR change reads only that employee\'s file again', async () => {
    expect(await changeEffectsOn(KEYS, { meta: hrChange(1, 3) })).toEqual({ refetched: ['overview3', 'profile3'], staleOnly: [] });
  });

  it('keeps sensitive values out of the keys', () => {
    expect(employeeKeys.hr(1, 3, 'sensitive')).toEqual(['employees', 'hr', 1, '3', 'sensitive', {}]);
  });
});
