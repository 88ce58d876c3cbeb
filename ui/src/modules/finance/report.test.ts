import { describe, expect, it } from 'vitest';
import { DATE_ORDER, REQUIRED_DATE, grandTotal, rangeErrors, reportOf } from './report';

describe('end-of-day report', () => {
  it.each([
    [{ totalCashBalance: 1000 }, 1000],
    [{ totalCashBalance: '0.1', totalBankBalance: 0.2 }, 0.3],
    [{ totalCashBalance: null, totalBankBalance: '-50.05' }, -50.05],
    [{}, null],
    [{ totalCashBalance: 'x', totalBankBalance: null }, null],
  ])('grand total of %j is %j', (report, total) => {
    expect(grandTotal(report)).toBe(total);
  });

  it.each([
    [{ start_date: '2025-12-01', end_date: '2025-12-01' }, {}],
    [{ start_date: '2025-12-02', end_date: '2025-12-01' }, { end_date: DATE_ORDER }],
    [{ start_date: '2025-11-30', end_date: '2025-12-01' }, {}],
    [{ start_date: '', end_date: '2025-12-01' }, { start_date: REQUIRED_DATE }],
    [{ start_date: '2025-12-01', end_date: '' }, { end_date: REQUIRED_DATE }],
  ])('dates %j', (range, errors) => {
    expect(rangeErrors(range)).toEqual(errors);
  });

  it('takes the first element as the report', () => {
    expect(reportOf([{ totalIncome: 1 }, {}])).toEqual({ totalIncome: 1 });
    expect(reportOf([])).toBeNull();
    expect(reportOf({ totalIncome: 1 })).toBeNull();
  });
});
