import { describe, expect, it } from 'vitest';
import type { PastRollCall } from './api';
import { diffSentence, editDiff, editRows, initialAbsent } from './past-edit';

const student = (id: number, name: string) => ({ id, identity: `1000000000${id}`, name_lastname: name, parent_phone: '5320000000' });

const rollCall: PastRollCall = {
  examination_date: '2026-12-14',
  registration: [student(1, 'Zeki Uçar'), student(2, 'Çağla Işık')],
  income: [student(3, 'İlker Şen'), student(4, 'Can Öz'), student(5, 'Ilgın Ay'), student(6, 'Şule Er')],
};

describe('editing a past roll call', () => {
  it('merges both lists sorted in Turkish order, starting from the absent list', () => {
    const rows = editRows(rollCall);
    expect(rows.map((r) => r.student.name_lastname)).toEqual(['Can Öz', 'Çağla Işık', 'Ilgın Ay', 'İlker Şen', 'Şule Er', 'Zeki Uçar']);
    expect([...initialAbsent(rows)].sort()).toEqual(['1', '2']);
  });

  it('unticking one absent and ticking two others sends the full new list and counts 2 added, 1 removed', () => {
    const rows = editRows(rollCall);
    const diff = editDiff(rows, new Set(['2', '3', '5']));
    expect([diff.added, diff.removed]).toEqual([2, 1]);
    expect([...diff.changed].sort()).toEqual(['1', '3', '5']);
    expect(diff.absentIds.map(String).sort()).toEqual(['2', '3', '5']);
    expect(diffSentence(diff)).toBe('2 öğrenci yok yazılacak, 1 öğrencinin yok kaydı kaldırılacak.');
    expect(editDiff(rows, initialAbsent(rows)).changed.size).toBe(0);
  });
});
