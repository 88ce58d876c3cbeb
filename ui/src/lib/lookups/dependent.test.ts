import { describe, expect, it } from 'vitest';
import { bankOrCashOf, branchClearsOnClassChange, branchesOfClass, classBranchLabel } from './dependent';
import { bankLabel, cashLabel, employeeLabel, installmentLabel, studentLabel, toOptions, valueById } from './options';

const classes = [{ id: 1, name: '9. Sınıf' }, { id: 2, name: '10. Sınıf' }];
const branches = [{ id: 10, name: 'A', classes_id: 1 }, { id: 11, name: 'B', classes_id: '1' }, { id: 20, name: 'A', classes_id: 2 }];

describe('class and branch', () => {
  it('offers the chosen class’s branches, none without a class unless all are asked for', () => {
    expect(branchesOfClass(branches, 1).map((b) => b.id)).toEqual([10, 11]);
    expect(branchesOfClass(branches, '2').map((b) => b.id)).toEqual([20]);
    expect(branchesOfClass(branches, null)).toEqual([]);
    expect(branchesOfClass(branches, '', true)).toHaveLength(3);
    expect(branchesOfClass(undefined, 1)).toEqual([]);
  });

  it.each([
    ['a branch of the new class', 11, 1, false],
    ['a branch of another class', 20, 1, true],
    ['no class any more', 10, null, true],
    ['an unknown branch', 99, 1, true],
    ['no branch chosen', null, 2, false],
  ])('clears %s: %s', (_name, branchId, classId, clears) => {
    expect(branchClearsOnClassChange(branchId, classId, branches)).toBe(clears);
  });

  it('keeps the value while the branches are still loading', () => {
    expect(branchClearsOnClassChange(20, 1, undefined)).toBe(false);
  });

  it('labels a branch with its class when asked', () => {
    expect(classBranchLabel(branches[2]!, classes)).toBe('10. Sınıf - A');
    expect(classBranchLabel(branches[2]!)).toBe('A');
  });
});

describe('bank or cash', () => {
  it.each([
    [{ id: 1, is_bank: true, is_cash: false }, 'bank'],
    [{ id: 2, is_bank: false, is_cash: true }, 'cash'],
    [{ id: 3, is_bank: false, is_cash: false }, null],
    [undefined, null],
  ])('%j needs %s', (method, field) => {
    expect(bankOrCashOf(method)).toBe(field);
  });
});

describe('options', () => {
  it('labels as the service’s records read, leaving out rows without a usable value', () => {
    expect(bankLabel({ unique_id: 'B-1', account_name: 'Ziraat TL' })).toBe('B-1 - Ziraat TL');
    expect(cashLabel({ unique_id: 'K-1', name: 'Merkez' })).toBe('K-1 - Merkez');
    expect(employeeLabel({ name: 'Ali', surname: 'Veli', identity: '12345678901' })).toBe('Ali Veli - 12345678901');
    expect(employeeLabel({ first_name: 'Can', last_name: 'Er' })).toBe('Can Er');
    expect(installmentLabel({ number_of_installments: 3 })).toBe('3 Taksit');
    expect(studentLabel({ name_lastname: 'Ayşe Yılmaz', period: { name: '2024-2025' } }, true)).toBe('Ayşe Yılmaz - (2024-2025)');
    expect(studentLabel({ name_lastname: 'Ayşe Yılmaz', period: { name: '2024-2025' } })).toBe('Ayşe Yılmaz');
    const rows = [{ id: 1, name: 'a' }, { id: '', name: 'b' }, { id: null, name: 'c' }, { id: '7', name: 'd' }, { id: Number.NaN, name: 'e' }];
    expect(toOptions(rows, valueById, (r) => String(r.name)).map((o) => o.value)).toEqual([1, '7']);
  });
});
