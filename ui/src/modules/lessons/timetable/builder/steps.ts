// The builder's five steps: labels, hints, the badge each shows and where opening starts.
import type { Issue, TimetableModel } from '../types';

export type StepKey = 'settings' | 'plan' | 'teachers' | 'schedule' | 'finish';

export interface StepInfo {
  readonly key: StepKey;
  readonly label: string;
  readonly hint: string;
}

export const STEPS: readonly StepInfo[] = [
  {
    key: 'settings',
    label: '1. Genel Ayarlar',
    hint: 'Okulun hangi günler ve hangi saatlerde ders yaptığını belirleyin. Diğer adımlar bu ayarlara göre çalışır.',
  },
  {
    key: 'plan',
    label: '2. Ders Planı',
    hint: 'Her şubenin haftalık derslerini, öğretmenini ve saatini girin. Benzer şubelerde planı kopyalayarak hızlanın.',
  },
  {
    key: 'teachers',
    label: '3. Öğretmenler',
    hint: 'Öğretmenlerin derse giremeyeceği saatleri ve sınırlarını işaretleyin. Otomatik oluşturma bunlara uyar.',
  },
  {
    key: 'schedule',
    label: '4. Program',
    hint: 'Programı otomatik oluşturun, sonra sürükleyip bırakarak düzeltin. Sorunlar listesi neyin eksik ya da hatalı olduğunu söyler.',
  },
  {
    key: 'finish',
    label: '5. Kaydet ve Yazdır',
    hint: 'Durumu gözden geçirin, programı kaydedin ve şube ya da öğretmen programlarını yazdırın.',
  },
];

export interface Badge {
  readonly text: string;
  readonly tone: 'success' | 'warning' | 'destructive';
}

export interface BadgeInput {
  readonly model: TimetableModel;
  readonly workDaysPending: boolean;
  /** Null while the checks cannot run (no employee list). */
  readonly planIssues: readonly Issue[] | null;
  readonly scheduleIssues: readonly Issue[] | null;
  /** Known branches without a plan. */
  readonly branchesWithoutPlan: number;
  readonly overloadedTeachers: number;
  readonly unplacedHours: number;
  readonly dirty: boolean;
}

const errorCount = (issues: readonly Issue[] | null) => issues?.filter((i) => i.severity === 'error').length ?? 0;

export function stepBadges(input: BadgeInput): Record<StepKey, Badge | null> {
  const s = input.model.settings;
  const planErrors = errorCount(input.planIssues);
  const scheduleErrors = errorCount(input.scheduleIssues);
  return {
    settings: input.workDaysPending
      ? { text: 'onay bekliyor', tone: 'warning' }
      : s.workDays.length > 0 && s.classHours.length > 0
        ? { text: 'tamam', tone: 'success' }
        : { text: 'eksik', tone: 'destructive' },
    plan:
      planErrors > 0
        ? { text: `${planErrors} hata`, tone: 'destructive' }
        : input.branchesWithoutPlan > 0
          ? { text: `${input.branchesWithoutPlan} şubenin planı eksik`, tone: 'warning' }
          : { text: 'tamam', tone: 'success' },
    teachers: input.overloadedTeachers > 0 ? { text: `${input.overloadedTeachers} öğretmen sınırı aşıyor`, tone: 'warning' } : null,
    schedule:
      scheduleErrors > 0
        ? { text: `${scheduleErrors} hata`, tone: 'destructive' }
        : input.unplacedHours > 0
          ? { text: `${input.unplacedHours} saat yerleşmedi`, tone: 'warning' }
          : { text: 'tamam', tone: 'success' },
    finish: input.dirty ? { text: 'kaydedilmedi', tone: 'warning' } : null,
  };
}

/** Settings first for a new institution, an empty document or days that had to be derived; else the schedule. */
export function firstStep(input: { empty: boolean; sections: number; workDaysDerived: boolean }): StepKey {
  return input.empty || input.sections === 0 || input.workDaysDerived ? 'settings' : 'schedule';
}

/** The first branch with a plan, else the first one. */
export function firstBranch(entries: readonly { key: string }[], model: TimetableModel): string | null {
  const planned = new Set(model.sections.filter((s) => s.plan.length > 0).map((s) => s.key));
  return (entries.find((e) => planned.has(e.key)) ?? entries[0])?.key ?? null;
}
