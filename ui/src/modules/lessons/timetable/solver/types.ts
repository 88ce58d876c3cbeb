// Public shapes of the timetable solver: options, progress and result.
import type { Grid } from '../types';

export type SolverPhase = 'construct' | 'repair' | 'improve' | 'done';

export interface SolverWeights {
  sectionGap: number;
  lateStart: number;
  dailyBalance: number;
  blockSplit: number;
  scatter: number;
  adjacentDays: number;
  teacherGap: number;
  consecutive: number;
}

export interface SolverOptions {
  seed?: number;
  /** `fill` keeps every existing cell of the chosen branches; anything else keeps only locked cells. */
  mode?: string;
  /** The branches to fill; all when absent. */
  sectionKeys?: readonly string[];
  weights?: Partial<SolverWeights>;
  maxRepairSteps?: number;
  repairStagnation?: number;
  maxImproveSteps?: number;
  improveStagnation?: number;
  temperature?: number;
}

export interface SolverProgress {
  phase: SolverPhase;
  steps: number;
  placed: number;
  total: number;
  softCost: number;
  done: boolean;
}

export type SkipReason = 'teacher-missing' | 'teacher-inactive' | 'shared-mismatch' | 'shared-blocked';

export type CauseCode =
  | SkipReason
  | 'section-full'
  | 'teacher-unavailable'
  | 'teacher-busy'
  | 'room-busy'
  | 'subject-daily-cap'
  | 'teacher-daily-cap'
  | 'interrupted';

export interface UnplacedCause {
  code: CauseCode;
  /** [day, period] pairs. */
  cells: [number, number][];
  days: number[];
  teacherIds?: string[];
  roomIds?: string[];
  sections?: string[];
}

export interface UnplacedEntry {
  sectionKey: string;
  planItemId: string;
  subject: string;
  teacherId: string | null;
  /** Missing hours. */
  hours: number;
  sharedSections?: string[];
  reason: string;
  causes: UnplacedCause[];
}

export interface SolverScore {
  total: number;
  sectionGaps: number;
  lateStarts: number;
  dailyImbalance: number;
  blockSplits: number;
  scatter: number;
  adjacentDays: number;
  teacherGaps: number;
  consecutiveOver: number;
}

export interface SolverStats {
  seed: number;
  sections: number;
  totalHours: number;
  placedHours: number;
  unplacedHours: number;
  fixedHours: number;
  constructSteps: number;
  repairSteps: number;
  improveSteps: number;
  steps: number;
  complete: boolean;
  cancelled: boolean;
}

export interface SolverResult {
  /** Section key → the new grid of each filled branch. */
  grids: Record<string, Grid>;
  unplaced: UnplacedEntry[];
  score: SolverScore;
  stats: SolverStats;
}

export const PHASE_TEXTS: Readonly<Record<SolverPhase, string>> = {
  construct: 'Dersler yerleştiriliyor…',
  repair: 'Yerleşmeyen dersler için yer açılıyor…',
  improve: 'Program iyileştiriliyor (boş saatler, dağılım)…',
  done: 'Tamamlandı',
};
