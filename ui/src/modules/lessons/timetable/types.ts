// Timetable model: plain immutable values. Edits return new values and never change their input.

export interface Slot {
  readonly day: number;
  readonly period: number;
}

export interface SectionSlot extends Slot {
  readonly sectionKey: string;
}

/** One group of a split cell: taught at the same time as the other parts. */
export interface CellPart {
  readonly subject: string;
  /** Empty text for none. */
  readonly teacherId: string;
}

export interface LessonCell {
  readonly subject: string;
  /** Empty text for none; for a split cell the first part's teacher. */
  readonly teacherId: string;
  readonly groups?: readonly CellPart[];
}

export type Cell = LessonCell | null;
/** Seven day rows of equally many cells. */
export type Grid = readonly (readonly Cell[])[];

export interface PlanPart {
  readonly subject: string;
  readonly teacherId: string | null;
  readonly roomId?: string;
}

export interface PlanItem {
  readonly id: string;
  readonly subject: string;
  readonly teacherId: string | null;
  readonly weeklyHours: number;
  readonly maxPerDay: number;
  readonly block: boolean;
  readonly roomId?: string;
  readonly sharedId?: string;
  readonly groups?: readonly PlanPart[];
}

export interface ClassHour {
  readonly startTime: string;
  readonly endTime: string;
}

export interface Room {
  readonly id: string;
  readonly name: string;
}

export interface TimetableSettings {
  readonly breakTime: number;
  readonly lunchBreakAfter: number;
  readonly lunchBreakDuration: number;
  readonly dayStartTime: string;
  readonly dayEndTime: string;
  readonly lessonDuration: number;
  readonly classHours: readonly ClassHour[];
  readonly workDays: readonly number[];
  /** Empty when the institution keeps no rooms. */
  readonly rooms: readonly Room[];
  /** Stored settings keys this panel does not know; written back unchanged. */
  readonly extra: Readonly<Record<string, unknown>>;
}

export interface SectionTimetable {
  /** "<classId>-<sectionId>" */
  readonly key: string;
  readonly classId: string;
  readonly sectionId: string;
  readonly grid: Grid;
  readonly plan: readonly PlanItem[];
  /** Distinct, sorted by day then period. */
  readonly locks: readonly Slot[];
}

export interface TeacherSettings {
  readonly unavailable: readonly Slot[];
  readonly maxDaily: number | null;
  readonly weeklyHours: number | null;
  readonly consecutiveLessons: number | null;
  readonly extra: Readonly<Record<string, unknown>>;
}

export interface TimetableModel {
  readonly settings: TimetableSettings;
  readonly sections: readonly SectionTimetable[];
  readonly teachers: Readonly<Record<string, TeacherSettings>>;
}

export interface DirectoryTeacher {
  readonly id: string;
  readonly name: string;
  readonly active: boolean;
}

/** Names from other services: teachers by id, section names by key. */
export interface TimetableDirectory {
  readonly teachers: ReadonlyMap<string, DirectoryTeacher>;
  readonly sectionNames: ReadonlyMap<string, string>;
}

export type Severity = 'error' | 'warning';

export interface Issue {
  readonly code: string;
  readonly severity: Severity;
  readonly message: string;
  readonly cells: readonly SectionSlot[];
  readonly sectionKey?: string;
  readonly planItemId?: string;
  readonly subject?: string;
  readonly teacherId?: string;
  readonly roomId?: string;
}

export interface Violation {
  readonly code: string;
  readonly message: string;
  readonly at: SectionSlot;
  readonly cells: readonly SectionSlot[];
  readonly teacherId?: string;
  readonly roomId?: string;
  readonly subject?: string;
}

export interface EditResult {
  /** No violation. */
  readonly ok: boolean;
  readonly applied: boolean;
  /** The edited model, or the input when not applied. */
  readonly model: TimetableModel;
  readonly violations: readonly Violation[];
  /** The slots written (or that would be written when refused). */
  readonly changed: readonly SectionSlot[];
}

export interface LoadNote {
  readonly code: 'entry-duplicate' | 'plan-derived' | 'outside-periods' | 'entry-dropped' | 'work-days-derived';
  readonly message: string;
  readonly sectionKey?: string;
}
