import { describe, expect, it } from 'vitest';
import { EMPTY_PICKER, pickerReducer, statusOf, type PickerAction, type PickerState, type PlanRow } from './instalment-picker';

const row = (installmentNo: number, remainingAmount: number | string | undefined, extra: Partial<PlanRow> = {}): PlanRow => ({
  installmentNo, installmentAmount: 250, remainingAmount, paidAmount: 0, isPay: false, delay: false, delayDays: 0, ...extra,
});
const PLAN = [row(1, 0, { isPay: true }), row(2, 250.1, { delay: true, delayDays: 3 }), row(3, 250.2), row(4, '250.3')];

const run = (actions: PickerAction[], from: PickerState = EMPTY_PICKER) => actions.reduce(pickerReducer, from);
const picked = (s: PickerState) => s.selected.map((r) => r.installmentNo);

describe('instalment picker', () => {
  it('defaults to the first unpaid row, which stays picked; others come and go in any order', () => {
    const cases: { actions: PickerAction[]; selected: number[]; price: number | null }[] = [
      { actions: [], selected: [2], price: 250.1 },
      { actions: [{ type: 'toggle', installmentNo: 2 }], selected: [2], price: 250.1 },
      { actions: [{ type: 'toggle', installmentNo: 1 }], selected: [2], price: 250.1 },
      { actions: [{ type: 'toggle', installmentNo: 4 }, { type: 'toggle', installmentNo: 3 }], selected: [2, 4, 3], price: 750.6 },
      { actions: [{ type: 'toggle', installmentNo: 4 }, { type: 'toggle', installmentNo: 3 }, { type: 'toggle', installmentNo: 4 }], selected: [2, 3], price: 500.3 },
      { actions: [{ type: 'toggle', installmentNo: 9 }], selected: [2], price: 250.1 },
    ];
    for (const c of cases) {
      const state = run([{ type: 'plan', plan: PLAN }, ...c.actions]);
      expect([picked(state), state.price], JSON.stringify(c.actions)).toEqual([c.selected, c.price]);
    }
  });

  it('picks nothing on an all-paid plan and leaves the amount at 0; an empty plan leaves it unset', () => {
    const paid = run([{ type: 'plan', plan: [row(1, 0, { isPay: true }), row(2, undefined, { isPay: true })] }, { type: 'toggle', installmentNo: 2 }]);
    expect([picked(paid), paid.price]).toEqual([[], 0]);
    expect(run([{ type: 'plan', plan: [] }]).price).toBeNull();
  });

  it('the different-amount switch empties the selection and locks the boxes until it is off again', () => {
    const on = run([{ type: 'plan', plan: PLAN }, { type: 'toggle', installmentNo: 3 }, { type: 'different', on: true }]);
    expect([picked(on), on.price, on.differentPrice]).toEqual([[], 0, true]);
    const typed = run([{ type: 'toggle', installmentNo: 4 }, { type: 'price', price: 120.5 }], on);
    expect([picked(typed), typed.price]).toEqual([[], 120.5]);
    const off = run([{ type: 'different', on: false }], typed);
    expect([picked(off), off.price, off.differentPrice]).toEqual([[2], 250.1, false]);
    // The amount is only typed while the switch is on.
    expect(run([{ type: 'price', price: 5 }], off).price).toBe(250.1);
  });

  it('keeps the picking on a refetch of the same plan and starts over when its content changes', () => {
    const state = run([{ type: 'plan', plan: PLAN }, { type: 'toggle', installmentNo: 4 }]);
    expect(picked(run([{ type: 'plan', plan: PLAN.map((r) => ({ ...r })) }], state))).toEqual([2, 4]);
    const paidNow = PLAN.map((r) => (r.installmentNo === 2 ? { ...r, isPay: true, remainingAmount: 0 } : r));
    const changed = run([{ type: 'plan', plan: paidNow }], state);
    expect([picked(changed), changed.price]).toEqual([[3], 250.2]);
  });

  it('names the state of each row', () => {
    expect(PLAN.map(statusOf)).toEqual(['paid', 'late', 'pending', 'pending']);
  });
});
