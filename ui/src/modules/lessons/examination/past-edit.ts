// Editing a past roll call: one row per student of both lists, and what the new absent list changes.
import type { Id } from '@/lib/api';
import type { PastRollCall, PastStudent } from './api';

export interface EditRow {
  student: PastStudent;
  wasAbsent: boolean;
}

const collator = new Intl.Collator('tr-TR', { sensitivity: 'base' });

/** Both lists merged (a student in both counts as absent), sorted by name in Turkish order. */
export function editRows(rollCall: PastRollCall): EditRow[] {
  const rows = new Map<string, EditRow>();
  for (const student of rollCall.income ?? []) rows.set(String(student.id), { student, wasAbsent: false });
  for (const student of rollCall.registration ?? []) rows.set(String(student.id), { student, wasAbsent: true });
  return [...rows.values()].sort((a, b) => collator.compare(a.student.name_lastname ?? '', b.student.name_lastname ?? ''));
}

export interface EditDiff {
  added: number;
  removed: number;
  changed: ReadonlySet<string>;
  absentIds: Id[];
}

export function editDiff(rows: readonly EditRow[], absent: ReadonlySet<string>): EditDiff {
  const changed = new Set<string>();
  let added = 0;
  let removed = 0;
  const absentIds: Id[] = [];
  for (const { student, wasAbsent } of rows) {
    const key = String(student.id);
    const now = absent.has(key);
    if (now) absentIds.push(student.id);
    if (now === wasAbsent) continue;
    changed.add(key);
    if (now) added += 1;
    else removed += 1;
  }
  return { added, removed, changed, absentIds };
}

export const diffSentence = ({ added, removed }: Pick<EditDiff, 'added' | 'removed'>) =>
  `${added} öğrenci yok yazılacak, ${removed} öğrencinin yok kaydı kaldırılacak.`;

export const initialAbsent = (rows: readonly EditRow[]) => new Set(rows.filter((r) => r.wasAbsent).map((r) => String(r.student.id)));
