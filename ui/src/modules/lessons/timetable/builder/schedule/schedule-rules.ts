// The schedule step's rules, free of React: generation scope, progress and summary texts, the board's parts,
// keyboard moves, the tray, drag card texts, edit toasts and where an issue leads.
import { sharedLessons } from '../../derived';
import type { DragTarget } from '../../placement';
import { SHARED_COUNT_NOTE, totalsSentence, type ItemStatus, type Totals } from '../../stats';
import { joinList, sectionName, teacherName } from '../../text';
import type { CellPart, EditResult, Issue, LessonCell, SectionSlot, TimetableDirectory, TimetableModel } from '../../types';
import type { SolverProgress, UnplacedEntry } from '../../solver/types';
import type { FocusRequest } from '../use-builder';

// ---- generation

export interface Scope {
  /** The branches to generate, in model order. */
  readonly keys: readonly string[];
  /** Branches added because they share a lesson with a chosen one. */
  readonly added: readonly string[];
  readonly all: boolean;
}

/** The chosen planned branches (all when none), grown repeatedly by planned branches sharing a lesson with them. */
export function generationScope(model: TimetableModel, chosen: readonly string[]): Scope {
  const planned = model.sections.filter((s) => s.plan.length > 0).map((s) => s.key);
  const wanted = new Set(chosen.filter((k) => planned.includes(k)));
  if (wanted.size === 0) return { keys: planned, added: [], all: true };
  const inScope = new Set(wanted);
  const lessons = [...sharedLessons(model).values()];
  for (let grew = true; grew; ) {
    grew = false;
    for (const lesson of lessons) {
      if (!lesson.members.some((m) => inScope.has(m.sectionKey))) continue;
      for (const m of lesson.members)
        if (!inScope.has(m.sectionKey) && planned.includes(m.sectionKey)) {
          inScope.add(m.sectionKey);
          grew = true;
        }
    }
  }
  const keys = planned.filter((k) => inScope.has(k));
  return { keys, added: keys.filter((k) => !wanted.has(k)), all: keys.length === planned.length };
}

export const scopeNote = (names: readonly string[]) =>
  `Ortak dersleri olduğu için ${joinList(names)} de birlikte oluşturulur (ortak ders bütün şubelerine aynı saatte yerleştirilir).`;

export const METHOD_NOTES = {
  fill: 'Mevcut derslere dokunulmaz; yalnız plana göre eksik saatler yerleştirilir.',
  rebuild: 'Kilitli olmayan dersler silinir ve program baştan kurulur. Kilitli hücreler korunur.',
} as const;
export type Method = keyof typeof METHOD_NOTES;

/** Whether a branch in scope has a filled cell that is not locked (what `rebuild` would remove). */
export function rebuildRemoves(model: TimetableModel, keys: readonly string[]): boolean {
  return model.sections.some(
    (s) => keys.includes(s.key) && s.grid.some((row, day) => row.some((cell, period) => cell && !s.locks.some((l) => l.day === day && l.period === period))),
  );
}

export function rebuildQuestion(scope: Scope): string {
  return scope.all
    ? 'Bütün şubelerin kilitli olmayan dersleri silinip yeniden yerleştirilecek. Kilitli dersler yerinde kalır. İşlemi “Geri Al” ile döndürebilirsiniz.'
    : `Seçili ${scope.keys.length} şubenin kilitli olmayan dersleri silinip yeniden yerleştirilecek. Kilitli dersler ve diğer şubeler yerinde kalır. İşlemi “Geri Al” ile döndürebilirsiniz.`;
}

/** Placed ÷ total, rounded; 100 when there is nothing to place. */
export function progressPercent(p: Pick<SolverProgress, 'placed' | 'total'>): number {
  return p.total <= 0 ? 100 : Math.min(100, Math.round((p.placed / p.total) * 100));
}

export interface Outcome {
  readonly tone: 'success' | 'warning';
  readonly text: string;
}

export function outcomeText(unplacedHours: number, stopped: boolean): Outcome {
  if (unplacedHours > 0) return { tone: 'warning', text: `${unplacedHours} ders saati yerleştirilemedi. Nedenleri özetin altında.` };
  return { tone: 'success', text: stopped ? 'Program oluşturuldu (iyileştirme yarıda durduruldu)' : 'Program oluşturuldu: bütün dersler yerleşti' };
}

/** The totals over the scope with its prefix, the stop remark, then the shared note. */
export function summarySentence(t: Totals, scope: Pick<Scope, 'all' | 'keys'>, stopped: boolean): string {
  const prefix = scope.all ? 'Plandaki' : `Oluşturulan ${scope.keys.length} şubenin planındaki`;
  const main = totalsSentence({ ...t, hasShared: false }, prefix);
  return `${main}${stopped ? ' (İyileştirme durduruldu.)' : ''}${t.hasShared ? ` ${SHARED_COUNT_NOTE}` : ''}`;
}

export function unplacedText(entry: UnplacedEntry, directory: TimetableDirectory): string {
  const teacher = entry.teacherId ? ` (${teacherName(directory, entry.teacherId)})` : '';
  const shared = entry.sharedSections && entry.sharedSections.length > 0 ? ' · ortak ders' : '';
  return `${sectionName(directory, entry.sectionKey)} · ${entry.subject || 'Adsız ders'}${teacher}${shared} — ${entry.hours} saat`;
}

// ---- the board

/** A cell's parts as shown: up to three; with more, two and the rest counted. */
export function shownParts(cell: LessonCell): { parts: readonly CellPart[]; more: number } {
  const groups = cell.groups ?? [];
  if (groups.length <= 3) return { parts: groups, more: 0 };
  return { parts: groups.slice(0, 2), more: groups.length - 2 };
}

export const moreGroupsText = (n: number) => `+${n} grup daha`;

/** The next slot for an arrow key over the shown days and periods (gaps skipped); null for other keys. */
export function arrowMove(key: string, at: { day: number; period: number }, days: readonly number[], periods: number): { day: number; period: number } | null {
  const d = Math.max(0, days.indexOf(at.day));
  switch (key) {
    case 'ArrowLeft':
      return { day: at.day, period: Math.max(0, at.period - 1) };
    case 'ArrowRight':
      return { day: at.day, period: Math.min(periods - 1, at.period + 1) };
    case 'ArrowUp':
      return { day: days[Math.max(0, d - 1)]!, period: at.period };
    case 'ArrowDown':
      return { day: days[Math.min(days.length - 1, d + 1)]!, period: at.period };
    default:
      return null;
  }
}

// ---- the tray

export interface TrayRow {
  readonly itemId: string;
  readonly subject: string;
  /** "<n> saat" left, "+<n> fazla", or the target with a tick. */
  readonly text: string;
  readonly state: 'remaining' | 'extra' | 'done';
  readonly draggable: boolean;
}

export function trayRows(items: readonly ItemStatus[]): TrayRow[] {
  return items.map(({ item, missing, extra, target }) => ({
    itemId: item.id,
    subject: item.subject || 'Adsız ders',
    text: missing > 0 ? `${missing} saat` : extra > 0 ? `+${extra} fazla` : `${target} saat`,
    state: missing > 0 ? 'remaining' : extra > 0 ? 'extra' : 'done',
    draggable: missing > 0,
  }));
}

export function trayHeading(items: readonly ItemStatus[]): string {
  const missing = items.reduce((n, i) => n + i.missing, 0);
  return missing > 0 ? `${missing} saat yerleşmedi` : 'Hepsi yerleşti';
}

/** The reasons shown beside the rows: once above the list when every row shares the same one. */
export function trayReasons(reasons: ReadonlyMap<string, string | null>): { common: string | null; each: ReadonlyMap<string, string | null> } {
  const values = [...reasons.values()];
  const first = values[0] ?? null;
  if (values.length > 1 && first !== null && values.every((v) => v === first)) return { common: first, each: new Map() };
  return { common: null, each: reasons };
}

export type TrayClick = { kind: 'info'; text: string } | { kind: 'refused'; text: string } | { kind: 'place' };

export function trayClick(selected: SectionSlot | null, reason: string | null | undefined): TrayClick {
  if (!selected) return { kind: 'info', text: 'Önce ızgaradan bir hücre seçin ya da dersi sürükleyin.' };
  if (reason) return { kind: 'refused', text: reason };
  return { kind: 'place' };
}

/** After placing from the tray: the next period of the day when there is one, else the same slot. */
export function nextAfterPlacing(at: SectionSlot, periods: number): SectionSlot {
  return at.period + 1 < periods ? { ...at, period: at.period + 1 } : at;
}

export const KEYBOARD_HELP = 'Klavye: ok tuşları hücre değiştirir, Delete temizler, L kilitler; dolu hücrede Boşluk taşımayı başlatır.';

// ---- dragging

/** The floating card's line over a target. */
export function dragCardText(target: DragTarget | undefined, sectionKey: string, directory: TimetableDirectory): { ok: boolean; text: string } {
  if (!target) return { ok: false, text: 'Buraya bırakılamaz' };
  if (!target.ok) return { ok: false, text: target.violations[0]?.message ?? 'Buraya bırakılamaz' };
  if (target.occupant) return { ok: true, text: 'Bırakınca yer değiştirir' };
  const others = otherBranches(target.changed, sectionKey);
  return { ok: true, text: others.length > 0 ? `Buraya bırakılabilir. ${joinList(others.map((k) => sectionName(directory, k)))} şubesinin programı da değişir.` : 'Buraya bırakılabilir' };
}

function otherBranches(changed: readonly SectionSlot[], sectionKey: string): string[] {
  return [...new Set(changed.map((c) => c.sectionKey).filter((k) => k !== sectionKey))];
}

// ---- edits

export type EditKind = 'clear' | 'place' | 'move' | 'lock' | 'unlock';
const REFUSED: Record<EditKind, string> = {
  clear: 'Hücre temizlenemedi.',
  place: 'Ders yerleştirilemedi.',
  move: 'Ders taşınamadı.',
  lock: 'Hücre kilitlenemedi.',
  unlock: 'Hücrenin kilidi açılamadı.',
};

/** The toast after an edit: a refusal's first violation, or the other branches that changed with it. */
export function editToast(result: Pick<EditResult, 'ok' | 'violations' | 'changed'>, kind: EditKind, sectionKey: string, directory: TimetableDirectory): { tone: 'warning' | 'info'; text: string } | null {
  if (!result.ok) return { tone: 'warning', text: result.violations[0]?.message ?? REFUSED[kind] };
  const others = otherBranches(result.changed, sectionKey);
  if (others.length === 0) return null;
  const verb = kind === 'lock' ? 'kilitlendi' : kind === 'unlock' ? 'kilidi açıldı' : 'programı da değişti';
  return { tone: 'info', text: `Ortak ders: ${joinList(others.map((k) => sectionName(directory, k)))} şubesinin ${verb}.` };
}

// ---- issues

export type IssueSource = 'plan' | 'schedule';
const TEACHER_LOAD = new Set(['teacher-over-availability', 'teacher-over-weekly-limit']);

/** Where clicking an issue goes. */
export function issueTarget(issue: Issue, source: IssueSource): Omit<FocusRequest, 'n'> {
  const cells = issue.cells.length > 0 ? issue.cells : undefined;
  const board = (): Omit<FocusRequest, 'n'> => ({ step: 'schedule', view: 'branch', branch: issue.sectionKey ?? cells?.[0]?.sectionKey, cells });
  if (source === 'plan') {
    if (issue.code === 'no-periods' || issue.code === 'no-work-days') return { step: 'settings' };
    if (TEACHER_LOAD.has(issue.code) && issue.teacherId) return { step: 'teachers', teacher: issue.teacherId };
    if (issue.code === 'room-over-capacity' && issue.roomId) return { step: 'settings', room: issue.roomId };
    if (issue.code.startsWith('lock-')) return board();
    return { step: 'plan', branch: issue.sectionKey, planItem: issue.planItemId };
  }
  if (!issue.sectionKey) {
    if (issue.teacherId) return { step: 'schedule', view: 'teacher', teacher: issue.teacherId, cells };
    if (issue.roomId) return { step: 'schedule', view: 'room', room: issue.roomId, cells };
  }
  return board();
}

export const ISSUE_TAGS: readonly { test: (code: string) => boolean; tag: string }[] = [
  { test: (c) => c.startsWith('shared-'), tag: 'Ortak ders' },
  { test: (c) => c.startsWith('room-') || c === 'lock-room-clash' || c === 'plan-room-missing', tag: 'Derslik' },
  { test: (c) => c === 'plan-split-invalid', tag: 'Bölünen grup' },
];

export const issueTag = (code: string) => ISSUE_TAGS.find((t) => t.test(code))?.tag ?? null;
