// The sentences that explain an unplaced lesson.
import { dayName, joinList, roomName, sectionName, teacherName } from '../text';
import type { TimetableDirectory, TimetableModel } from '../types';
import type { InstanceUnit } from './instance';
import type { UnplacedCause } from './types';

export interface ReasonContext {
  readonly model: TimetableModel;
  readonly directory: TimetableDirectory;
  readonly unit: InstanceUnit;
  readonly sectionKey: string;
  readonly missing: number;
  /** Branches of the lesson not being filled (for `shared-blocked`). */
  readonly outside: readonly string[];
}

export function dayList(days: readonly number[]): string {
  return joinList(days.map(dayName));
}

function lessonIntro(c: ReasonContext): string {
  const member = c.unit.members.find((m) => m.sectionKey === c.sectionKey) ?? c.unit.members[0]!;
  const names = c.unit.teacherIds.map((id) => teacherName(c.directory, id));
  const teachers = names.length ? ` (${joinList(names)})` : '';
  let text = `${sectionName(c.directory, c.sectionKey)}: ${member.cell.subject}${teachers} dersinin ${c.missing} saati yerleştirilemedi.`;
  if (c.unit.shared) text += ` Ders ${joinList(c.unit.members.map((m) => sectionName(c.directory, m.sectionKey)))} şubelerinin ortak dersidir.`;
  return text;
}

export function skipReason(c: ReasonContext): { reason: string; causes: UnplacedCause[] } {
  const intro = lessonIntro(c);
  const teacher = c.unit.skipTeacherId ?? '';
  switch (c.unit.skip) {
    case 'teacher-missing': {
      const who = c.unit.teacherIds.length > 1 ? ` ${teacherName(c.directory, teacher)}` : ' Öğretmeni';
      return {
        reason: `${intro}${who} personel listesinde yok (silinmiş olabilir); plandan başka bir öğretmen seçin.`,
        causes: [{ code: 'teacher-missing', cells: [], days: [], teacherIds: [teacher] }],
      };
    }
    case 'teacher-inactive':
      return {
        reason: `${intro} ${teacherName(c.directory, teacher)} pasif; plandan başka bir öğretmen seçin.`,
        causes: [{ code: 'teacher-inactive', cells: [], days: [], teacherIds: [teacher] }],
      };
    case 'shared-mismatch':
      return {
        reason: `${intro} Ortak dersin tanımı şubeler arasında farklı (öğretmen, haftalık saat, günlük en çok saat ya da derslik); planı düzeltin.`,
        causes: [{ code: 'shared-mismatch', cells: [], days: [] }],
      };
    default:
      return {
        reason: `${intro} ${joinList(c.outside.map((k) => sectionName(c.directory, k)))} bu üretime dahil değil; ortak ders yalnız bütün şubeleri birlikte seçilince yerleştirilir (sabit şubedeki saatleri korunur).`,
        causes: [{ code: 'shared-blocked', cells: [], days: [], sections: [...c.outside] }],
      };
  }
}

export function sharedCellBlockedReason(c: ReasonContext): { reason: string; causes: UnplacedCause[] } {
  return {
    reason: `${lessonIntro(c)} Ortak dersin başka şubede sabitlenen saatinde bu şubenin hücresi dolu ya da kilitli.`,
    causes: [{ code: 'shared-blocked', cells: [], days: [], sections: c.unit.members.map((m) => m.sectionKey).filter((k) => k !== c.sectionKey) }],
  };
}

/** One examined free slot and why the lesson did not go there. */
export interface SlotFinding {
  readonly day: number;
  readonly period: number;
  readonly code: 'teacher-unavailable' | 'teacher-busy' | 'room-busy' | 'subject-daily-cap' | 'teacher-daily-cap' | 'interrupted';
  readonly ids: readonly string[];
  /** For `teacher-busy`: the other branches where those teachers teach then. */
  readonly sections?: readonly string[];
}

const CODE_ORDER = ['teacher-unavailable', 'teacher-busy', 'room-busy', 'subject-daily-cap', 'teacher-daily-cap', 'interrupted'] as const;

export function slotReason(
  c: ReasonContext,
  findings: readonly SlotFinding[],
  dailyLimitOf: (teacherId: string) => number,
): { reason: string; causes: UnplacedCause[] } {
  const intro = lessonIntro(c);
  if (findings.length === 0) {
    const text = c.unit.shared
      ? ' Ortak dersin şubelerinde aynı anda boş (kilitsiz) ders saati kalmadı.'
      : ' Şubenin haftalık programında boş (kilitsiz) ders saati kalmadı.';
    return { reason: intro + text, causes: [{ code: 'section-full', cells: [], days: [] }] };
  }
  const parts: string[] = [];
  const causes: UnplacedCause[] = [];
  for (const code of CODE_ORDER) {
    const group = findings.filter((f) => f.code === code);
    if (!group.length) continue;
    const days = [...new Set(group.map((f) => f.day))].sort((a, b) => a - b);
    const ids = [...new Set(group.flatMap((f) => f.ids))];
    const cause: UnplacedCause = { code, cells: group.map((f) => [f.day, f.period]), days };
    const teachers = () => joinList(ids.map((id) => teacherName(c.directory, id)));
    const k = group.length;
    switch (code) {
      case 'teacher-unavailable':
        parts.push(`${k} saatte ${teachers()} uygun değil (${dayList(days)})`);
        cause.teacherIds = ids;
        break;
      case 'teacher-busy': {
        const sections = [...new Set(group.flatMap((f) => f.sections ?? []))];
        const where = sections.length ? `; ${joinList(sections.map((s) => sectionName(c.directory, s)))}` : '';
        parts.push(`${k} saatte ${teachers()} başka şubede derste (${dayList(days)}${where})`);
        cause.teacherIds = ids;
        if (sections.length) cause.sections = sections;
        break;
      }
      case 'room-busy':
        parts.push(`${k} saatte ${joinList(ids.map((id) => roomName(c.model, id)))} başka derste kullanılıyor (${dayList(days)})`);
        cause.roomIds = ids;
        break;
      case 'subject-daily-cap':
        parts.push(`${dayList(days)} günü dersin günlük en çok ${c.unit.maxPerDay} saat sınırı dolu`);
        break;
      case 'teacher-daily-cap':
        parts.push(`${dayList(days)} günü ${teachers()} günlük en çok ${Math.min(...ids.map(dailyLimitOf))} ders sınırına ulaştı`);
        cause.teacherIds = ids;
        break;
      default:
        parts.push(`${k} uygun saat var ama arama tamamlanmadan durduruldu`);
    }
    causes.push(cause);
  }
  const free = c.unit.shared ? ` Şubelerin birlikte boş ${findings.length} ders saatinden: ` : ` Şubenin boş ${findings.length} ders saatinden: `;
  return { reason: `${intro}${free}${parts.join('; ')}.`, causes };
}
