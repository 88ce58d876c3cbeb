// @vitest-environment jsdom
// The hero and "Genel Bakış" painted for a file of 300 leaves, 60 documents and 240 payments against an empty file,
// in the same run. Run from ui/: npx vitest bench --run src/modules/employees/bench
import type { UseQueryResult } from '@tanstack/react-query';
import { cleanup, render } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { bench, describe } from 'vitest';
import type { Employee, Overview } from '../api';
import { EmployeeHero } from '../components/employee-hero';
import { OverviewTab } from '../components/overview-tab';

const today = '2026-03-10';
const employee: Employee = { id: 1, unique_id: 'P-00001', name: 'Zeynep', surname: 'Şahin', phone: '5321110001', email: 'z@ornek.test', job_name: 'Öğretmen', major_name: 'Matematik', identity_masked: '101******46' };
const profile = { contract_type: 'full_time', start_date: '2019-09-02', probation_end_date: '2026-04-01' };

const day = (n: number) => `2026-${String((n % 9) + 3).padStart(2, '0')}-${String((n % 27) + 1).padStart(2, '0')}`;
// What the service answers for such a file: its ten nearest events and ten newest records, with the figures.
const rich: Overview = {
  profile,
  leave: { entitlement: 20, used: 180, pending: 100, remaining: -160 },
  documents: { required: ['contract'], missing: [], expired: 20, expiring: 20, total: 60, warn_days: 30 },
  assets: { open: 2 },
  workload: { weekly_hours: 18, weekly_limit: 22, classes: 4 },
  payments: { period: '2026-03', paid: 45000 },
  upcoming: [
    ...Array.from({ length: 6 }, (_, i) => ({ kind: i % 3 ? 'leave' : 'pending_leave', date: day(i), end_date: day(i), day_count: 1, leave_type: 'annual' })),
    ...Array.from({ length: 4 }, (_, i) => ({ kind: i % 2 ? 'document_expired' : 'document_expiring', date: day(i), title: `Belge ${i}` })),
  ],
  recent: Array.from({ length: 10 }, (_, i) => ({ kind: 'payment', at: `2026-03-0${(i % 9) + 1} 10:00:00`, payment_kind: 'salary', amount: 45000, by: 'Ayşe Yılmaz' })),
};
const empty: Overview = { profile: {}, leave: { entitlement: null, remaining: null }, documents: { missing: [] }, assets: { open: 0 }, workload: { weekly_hours: 0 }, upcoming: [], recent: [] };

const query = (data: Overview) => ({ isLoading: false, data, error: null, refetch: async () => undefined }) as unknown as UseQueryResult<Overview>;

function paint(overview: Overview) {
  render(
    <MemoryRouter>
      <EmployeeHero employee={employee} profile={profile} today={today} />
      <OverviewTab employee={employee} overview={query(overview)} today={today} />
    </MemoryRouter>,
  );
  cleanup();
}

const options = { iterations: 20, warmupIterations: 3 };

describe('hero and overview', () => {
  bench('an empty file (baseline)', () => paint(empty), options);
  bench('300 leaves, 60 documents, 240 payments', () => paint(rich), options);
});
