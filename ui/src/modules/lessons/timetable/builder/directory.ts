// Names the builder reads from other lists: branches, teachers and subject suggestions.
import { splitSectionKey } from '../grid';
import { makeDirectory, normalizeText } from '../text';
import type { TimetableDirectory, TimetableModel } from '../types';

type Row = Record<string, unknown>;

export interface BranchEntry {
  /** "<class id>-<branch id>" */
  readonly key: string;
  readonly classId: string;
  readonly branchId: string;
  readonly className: string;
  readonly name: string;
  readonly inModel: boolean;
  /** False for a section of the model whose branch no longer exists. */
  readonly known: boolean;
}

export interface SelectableTeacher {
  readonly id: string;
  readonly name: string;
  /** Branch of study. */
  readonly major: string;
  readonly active: boolean;
}

const collator = new Intl.Collator('tr', { numeric: true });
const text = (value: unknown) => (typeof value === 'string' ? value.trim() : typeof value === 'number' ? String(value) : '');
const idText = (value: unknown) => (typeof value === 'number' || (typeof value === 'string' && value !== '') ? String(value) : '');
const nested = (value: unknown, field: string) => (typeof value === 'object' && value !== null ? (value as Row)[field] : undefined);

/** Every branch of the list, sorted by class, then name; sections of the model without a branch follow. */
export function branchEntries(branches: readonly Row[], classes: readonly Row[], model: TimetableModel): BranchEntry[] {
  const classNames = new Map(classes.map((c) => [idText(c.id), text(c.name)]));
  const inModel = new Set(model.sections.map((s) => s.key));
  const known: BranchEntry[] = [];
  for (const b of branches) {
    const classId = idText(b.classes_id ?? nested(b.class, 'id'));
    const branchId = idText(b.id);
    if (!classId || !branchId) continue;
    const className = text(nested(b.class, 'name')) || classNames.get(classId) || `Sınıf #${classId}`;
    const key = `${classId}-${branchId}`;
    known.push({ key, classId, branchId, className, name: `${className} / ${text(b.name)}`, inModel: inModel.has(key), known: true });
  }
  known.sort((a, b) => collator.compare(a.className, b.className) || collator.compare(a.name, b.name));
  const seen = new Set(known.map((e) => e.key));
  const unknown = model.sections
    .filter((s) => !seen.has(s.key))
    .map((s): BranchEntry => {
      const parts = splitSectionKey(s.key) ?? { classId: s.classId, sectionId: s.sectionId };
      const className = classNames.get(parts.classId) || `Sınıf #${parts.classId}`;
      return { key: s.key, classId: parts.classId, branchId: parts.sectionId, className, name: `${className} / Şube #${parts.sectionId}`, inModel: true, known: false };
    });
  return [...known, ...unknown];
}

const fullName = (e: Row) => `${text(e.name)} ${text(e.surname)}`.trim();

/** Every employee by id (names and checks), with the branch entries' names. */
export function builderDirectory(employees: readonly Row[], entries: readonly BranchEntry[]): TimetableDirectory {
  const teachers = employees
    .filter((e) => idText(e.id))
    .map((e) => ({ id: idText(e.id), name: fullName(e), active: e.is_active !== false }));
  return makeDirectory(teachers, new Map(entries.map((e) => [e.key, e.name])));
}

/** The employees whose job is teaching, sorted by name. */
export function selectableTeachers(employees: readonly Row[]): SelectableTeacher[] {
  return employees
    .filter((e) => Number(e.job_id) === 1 && idText(e.id))
    .map((e) => ({ id: idText(e.id), name: fullName(e) || `#${idText(e.id)}`, major: text(e.major_name), active: e.is_active !== false }))
    .sort((a, b) => collator.compare(a.name, b.name));
}

/** Lesson names, the teachers' branches of study and every subject of the plans, each once, sorted. */
export function subjectSuggestions(lessons: readonly Row[], teachers: readonly SelectableTeacher[], model: TimetableModel): string[] {
  const out = new Map<string, string>();
  const add = (value: string) => {
    const norm = normalizeText(value);
    if (norm && !out.has(norm)) out.set(norm, value.trim());
  };
  lessons.forEach((l) => add(text(l.name)));
  teachers.forEach((t) => add(t.major));
  for (const s of model.sections) {
    for (const item of s.plan) {
      add(item.subject);
      item.groups?.forEach((g) => add(g.subject));
    }
  }
  return [...out.values()].sort(collator.compare);
}
