// Small models for the tests of this folder.
import { writeCells } from './edits';
import { loadTimetable } from './storage';
import { makeDirectory } from './text';
import type { LessonCell, TimetableModel } from './types';

export interface SectionSpec {
  key: string;
  plan?: Record<string, unknown>[];
  /** [day, period, subject, teacher] */
  cells?: [number, number, string, string][];
  locks?: [number, number][];
}

export interface ModelSpec {
  sections: SectionSpec[];
  periods?: number;
  workDays?: number[];
  rooms?: { id: string; name: string }[];
  teachers?: Record<string, Record<string, unknown>>;
}

export function makeModel(spec: ModelSpec): TimetableModel {
  const periods = spec.periods ?? 6;
  const doc = {
    settings: {
      classHours: Array.from({ length: periods }, (_, i) => ({ startTime: `${String(8 + i).padStart(2, '0')}:00`, endTime: `${String(8 + i).padStart(2, '0')}:40` })),
      workDays: spec.workDays ?? [0, 1, 2, 3, 4],
      rooms: spec.rooms ?? [],
      plans: Object.fromEntries(spec.sections.map((s) => [s.key, (s.plan ?? []).map((p, i) => ({ id: `p${i + 1}`, weeklyHours: 2, maxPerDay: 2, block: true, teacherId: null, ...p }))])),
      locks: Object.fromEntries(spec.sections.filter((s) => s.locks).map((s) => [s.key, s.locks])),
    },
    teacher_settings: spec.teachers ?? {},
  };
  let model = loadTimetable(doc).model;
  model = writeCells(
    model,
    spec.sections.flatMap((s) => (s.cells ?? []).map(([day, period, subject, teacherId]) => ({ sectionKey: s.key, day, period, cell: { subject, teacherId } }))),
  );
  return model;
}

export const directory = makeDirectory(
  [
    { id: '1', name: 'Ayşe Yılmaz' },
    { id: '2', name: 'Mehmet Kaya' },
    { id: '3', name: 'Zeynep Demir', active: false },
    { id: '4', name: 'Ali Can' },
  ],
  { '5-1': '5. Sınıf / A', '5-2': '5. Sınıf / B', '6-1': '6. Sınıf / A' },
);

export const lesson = (subject: string, teacherId = ''): LessonCell => ({ subject, teacherId });

/** Compact text of a section's day row, "-" for empty: e.g. "Mat,-,Fen". */
export function rowText(model: TimetableModel, key: string, day: number): string {
  const s = model.sections.find((x) => x.key === key)!;
  return (s.grid[day] ?? []).map((c) => (c ? c.subject : '-')).join(',');
}
