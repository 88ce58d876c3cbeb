// Which instalments a payment settles: a pure reducer, so the create page only dispatches.
import { kurusToNumber, sumKurus } from '@/lib/format';

export interface PlanRow {
  installmentNo: number;
  installmentAmount?: unknown;
  lastPaymentDate?: string;
  remainingAmount?: unknown;
  paidAmount?: unknown;
  isPay?: boolean;
  delay?: boolean;
  delayDays?: number;
}

export type InstalmentStatus = 'paid' | 'late' | 'pending';

export const statusOf = (row: PlanRow): InstalmentStatus => (row.isPay ? 'paid' : row.delay ? 'late' : 'pending');

export interface PickerState {
  plan: readonly PlanRow[];
  /** In picking order; sent so. */
  selected: readonly PlanRow[];
  differentPrice: boolean;
  /** Lira; null before any plan. */
  price: number | null;
}

export type PickerAction =
  | { type: 'plan'; plan: readonly PlanRow[] }
  | { type: 'toggle'; installmentNo: number }
  | { type: 'different'; on: boolean }
  | { type: 'price'; price: number | null }
  | { type: 'clear' };

export const EMPTY_PICKER: PickerState = { plan: [], selected: [], differentPrice: false, price: null };

export const firstUnpaid = (plan: readonly PlanRow[]): PlanRow | undefined => plan.find((row) => !row.isPay);

/** The sum of what is still to pay on the rows, added in kuruş (a missing remainder counts 0). */
export const remainingSum = (rows: readonly PlanRow[]): number => kurusToNumber(sumKurus(rows.map((row) => row.remainingAmount ?? 0)));

function withDefault(plan: readonly PlanRow[]): PickerState {
  const first = firstUnpaid(plan);
  const selected = first ? [first] : [];
  return { plan, selected, differentPrice: false, price: plan.length === 0 ? null : remainingSum(selected) };
}

// A refetch answering the same plan keeps what the user picked; any change of content starts over.
const samePlan = (a: readonly PlanRow[], b: readonly PlanRow[]) => JSON.stringify(a) === JSON.stringify(b);

export function pickerReducer(state: PickerState, action: PickerAction): PickerState {
  switch (action.type) {
    case 'plan':
      return state.plan.length > 0 && samePlan(state.plan, action.plan) ? state : withDefault(action.plan);
    case 'toggle': {
      const row = state.plan.find((r) => r.installmentNo === action.installmentNo);
      if (state.differentPrice || !row || row.isPay) return state;
      const picked = state.selected.some((r) => r.installmentNo === row.installmentNo);
      if (picked && firstUnpaid(state.plan)?.installmentNo === row.installmentNo) return state;
      const selected = picked ? state.selected.filter((r) => r.installmentNo !== row.installmentNo) : [...state.selected, row];
      return { ...state, selected, price: remainingSum(selected) };
    }
    case 'different':
      if (action.on === state.differentPrice) return state;
      return action.on ? { ...state, selected: [], differentPrice: true, price: 0 } : withDefault(state.plan);
    case 'price':
      return state.differentPrice ? { ...state, price: action.price } : state;
    case 'clear':
      return EMPTY_PICKER;
  }
}

export const isPicked = (state: PickerState, installmentNo: number) =>
  state.selected.some((row) => row.installmentNo === installmentNo);
