// Texts shared by messages: day and slot names, Turkish normalisation, list joining, directory names.
import type { PlanItem, Slot, TimetableDirectory, TimetableModel } from './types';

export const DAY_NAMES = ['Pazartesi', 'Salı', 'Çarşamba', 'Perşembe', 'Cuma', 'Cumartesi', 'Pazar'] as const;

export function dayName(day: number): string {
  return DAY_NAMES[day] ?? `${day + 1}. gün`;
}

export function periodText(period: number): string {
  return `${period + 1}. ders`;
}

export function slotText(slot: Slot): string {
  return `${dayName(slot.day)} ${periodText(slot.period)}`;
}

const normalised = new Map<string, string>();

/** Trimmed, white space collapsed, lower-cased with Turkish rules ("FİZİK" → "fizik", "IŞIK" → "ışık"). */
export function normalizeText(text: string): string {
  let out = normalised.get(text);
  if (out === undefined) {
    out = text.trim().replace(/\s+/g, ' ').toLocaleLowerCase('tr-TR');
    if (normalised.size > 50_000) normalised.clear();
    normalised.set(text, out);
  }
  return out;
}

/** "a", "a ve b", "a, b ve c". */
export function joinList(items: readonly string[]): string {
  if (items.length <= 1) return items[0] ?? '';
  return `${items.slice(0, -1).join(', ')} ve ${items[items.length - 1]}`;
}

/** A plan item in messages: its trimmed subject, or "(adsız ders)". */
export function itemName(item: PlanItem): string {
  return item.subject.trim() || '(adsız ders)';
}

export function teacherName(directory: TimetableDirectory, teacherId: string): string {
  return directory.teachers.get(teacherId)?.name || `Kayıtsız öğretmen (#${teacherId})`;
}

export function roomName(model: TimetableModel, roomId: string): string {
  return model.settings.rooms.find((r) => r.id === roomId)?.name || `Kayıtsız derslik (#${roomId})`;
}

export function sectionName(directory: TimetableDirectory, sectionKey: string): string {
  return directory.sectionNames.get(sectionKey) || sectionKey;
}

/** Builds a directory from plain lists (ids as texts). */
export function makeDirectory(
  teachers: readonly { id: string | number; name: string; active?: boolean }[],
  sectionNames: Readonly<Record<string, string>> | ReadonlyMap<string, string> = {},
): TimetableDirectory {
  const names = sectionNames instanceof Map ? sectionNames : new Map(Object.entries(sectionNames));
  return {
    teachers: new Map(teachers.map((t) => [String(t.id), { id: String(t.id), name: t.name, active: t.active !== false }])),
    sectionNames: names as ReadonlyMap<string, string>,
  };
}
