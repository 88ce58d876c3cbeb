// The plan step's decisions: teacher options, branch list texts and the questions before a row goes.
import { itemSignature, sharedLessonOf } from '../derived';
import { sectionStatus } from '../stats';
import { normalizeText } from '../text';
import type { Issue, PlanItem, TimetableModel } from '../types';
import type { BranchEntry, SelectableTeacher } from './directory';

export interface TeacherOption {
  readonly id: string;
  readonly label: string;
}

const related = (a: string, b: string) => a !== '' && b !== '' && (a === b || a.includes(b) || b.includes(a));

/**
 * "<name> (<branch of study>)" with " — pasif" for inactive ones; teachers whose branch of study matches the
 * subject first; inactive ones only when already chosen; an unknown chosen id as "Kayıtsız öğretmen (#<id>)".
 */
export function teacherOptions(teachers: readonly SelectableTeacher[], subject: string, chosen: string | null): TeacherOption[] {
  const wanted = normalizeText(subject);
  const shown = teachers.filter((t) => t.active || t.id === chosen);
  const matching = shown.filter((t) => related(normalizeText(t.major), wanted));
  const others = shown.filter((t) => !matching.includes(t));
  const options = [...matching, ...others].map((t) => ({ id: t.id, label: `${t.name}${t.major ? ` (${t.major})` : ''}${t.active ? '' : ' — pasif'}` }));
  if (chosen && !teachers.some((t) => t.id === chosen)) options.unshift({ id: chosen, label: `Kayıtsız öğretmen (#${chosen})` });
  return options;
}

/** "<target> saat" (red on plan errors or over capacity) or "Plan yok". */
export function branchLoadText(model: TimetableModel, key: string, issues: readonly Issue[] | null): { text: string; red: boolean } {
  const section = model.sections.find((s) => s.key === key);
  if (!section || section.plan.length === 0) return { text: 'Plan yok', red: false };
  const status = sectionStatus(model, key);
  const errors = (issues ?? []).some((i) => i.sectionKey === key && i.severity === 'error');
  return { text: `${status.targetTotal} saat`, red: errors || status.targetTotal > status.capacity };
}

/** The question before deleting a row with placed hours, or null when nothing is placed. */
export function deleteRowQuestion(model: TimetableModel, key: string, itemId: string, subject: string): string | null {
  const status = sectionStatus(model, key).items.find((i) => i.item.id === itemId);
  if (!status || status.placed === 0) return null;
  const shared = sharedLessonOf(model, key, status.item) ? ' Ortak dersin diğer şubelerdeki satırları ve saatleri kalır.' : '';
  return `${subject || 'Adsız ders'} programda ${status.placed} saat yerleşmiş. Satırı silerseniz bu saatler de programdan kaldırılır.${shared}`;
}

/** The issues shown under a row: for an empty subject only "Ders adını yazın.". */
export function rowMessages(issues: readonly Issue[], key: string, itemId: string, subject: string): string[] {
  if (!subject.trim()) return ['Ders adını yazın.'];
  return issues.filter((i) => i.sectionKey === key && i.planItemId === itemId).map((i) => i.message);
}

/** Copy targets: every other branch, or one class's other branches added to the selection. */
export function copyTargetsAll(entries: readonly BranchEntry[], current: string): string[] {
  return entries.filter((e) => e.known && e.key !== current).map((e) => e.key);
}

export function copyTargetsOfClass(entries: readonly BranchEntry[], classId: string, current: string, selected: readonly string[]): string[] {
  const add = entries.filter((e) => e.known && e.classId === classId && e.key !== current).map((e) => e.key);
  return [...new Set([...selected, ...add])];
}

/** What sharing a row with a branch would do there. */
export function shareLabel(model: TimetableModel, key: string, item: PlanItem, target: string): string {
  const shared = sharedLessonOf(model, key, item);
  if (shared?.members.some((m) => m.sectionKey === target)) return '(şu an ortak)';
  const plan = model.sections.find((s) => s.key === target)?.plan ?? [];
  return plan.some((i) => !i.sharedId && itemSignature(i) === itemSignature(item)) ? '(planındaki aynı ders bağlanır)' : '(planına bu ders eklenir)';
}

/** The question before a split row goes back to one lesson, or null when only the first part has content. */
export function unsplitQuestion(item: PlanItem): string | null {
  const others = (item.groups ?? []).slice(1).filter((g) => g.subject.trim() || g.teacherId || g.roomId);
  if (others.length === 0) return null;
  return `Yalnız ilk grup (${item.groups![0]!.subject.trim() || 'adsız'}) tek ders olarak kalır; diğer ${(item.groups?.length ?? 1) - 1} grup satırdan ve programdaki hücrelerden kaldırılır.`;
}
