// The schedule check: what in the placed lessons breaks a rule.
import { belongingItem, cellTeachers, itemAt, itemRooms, sharedLessons, unitAt, unitOf } from './derived';
import { periodCount } from './grid';
import { IssueList } from './issues';
import { isUnavailable, teacherSettingsOf, teacherSlots, trCollator } from './loads';
import { sectionStatus } from './stats';
import { dayName, itemName, joinList, roomName, sectionName, slotText, teacherName } from './text';
import type { Issue, LessonCell, SectionSlot, SectionTimetable, TimetableDirectory, TimetableModel } from './types';

const subjectOr = (text: string) => text.trim() || 'ders';

function parts(cell: LessonCell): { subject: string; teacherId: string }[] {
  return cell.groups && cell.groups.length >= 2 ? [...cell.groups] : [cell];
}

export function scheduleCheck(model: TimetableModel, directory: TimetableDirectory): Issue[] {
  const issues = new IssueList();
  const C = periodCount(model);
  const D = model.settings.workDays;
  for (const s of model.sections) checkCells(s);
  for (const s of model.sections) checkSection(s);
  checkShared();
  checkRooms();
  checkTeachers();
  return issues.done();

  function checkCells(s: SectionTimetable): void {
    const S = sectionName(directory, s.key);
    s.grid.forEach((row, day) =>
      row.forEach((cell, period) => {
        if (!cell) return;
        const at: SectionSlot = { sectionKey: s.key, day, period };
        const where = `${S}, ${slotText(at)}`;
        const fields = { cells: [at], sectionKey: s.key, subject: cell.subject };
        if (period >= C) {
          issues.add('outside-periods', 'error', `${where}: ${subjectOr(cell.subject)} tanımlı ders saatlerinin dışında (günde ${C} ders saati var).`, fields);
          return;
        }
        if (!D.includes(day)) issues.add('non-work-day', 'error', `${where}: ${dayName(day)} çalışma günü değil ama ${subjectOr(cell.subject)} var.`, fields);
        if (!cell.subject.trim()) issues.add('no-subject', 'warning', `${where}: ders adı seçilmemiş.`, fields);
        for (const part of parts(cell)) if (!part.teacherId) issues.add('no-teacher', 'warning', `${where}: ${subjectOr(part.subject)} dersinin öğretmeni yok.`, fields);
        for (const t of cellTeachers(cell))
          if (isUnavailable(model, t, day, period))
            issues.add('teacher-unavailable', 'error', `${where}: ${teacherName(directory, t)} bu saatte uygun değil.`, { ...fields, teacherId: t });
      }),
    );
  }

  function checkSection(s: SectionTimetable): void {
    const S = sectionName(directory, s.key);
    for (const day of D) {
      const row = (s.grid[day] ?? []).slice(0, C);
      const filled = row.map((c, p) => (c ? p : -1)).filter((p) => p >= 0);
      if (filled.length < 2) continue;
      const gaps: number[] = [];
      for (let p = filled[0]!; p <= filled[filled.length - 1]!; p++) if (!row[p]) gaps.push(p);
      if (gaps.length > 0) {
        issues.add('section-gap', 'warning', `${S}: ${dayName(day)} günü derslerin arasında boş saat var (${gaps.map((p) => `${p + 1}.`).join(', ')} ders).`, {
          sectionKey: s.key, cells: gaps.map((period) => ({ sectionKey: s.key, day, period })),
        });
      }
    }
    if (s.plan.length === 0) return;
    const status = sectionStatus(model, s.key);
    for (const { item, cells, target, placed: n } of status.items) {
      const fields = { sectionKey: s.key, planItemId: item.id, subject: item.subject, cells };
      if (n < target) issues.add('plan-missing-hours', 'warning', `${S}: ${itemName(item)} dersinin ${target - n} saati eksik (${n}/${target}).`, fields);
      if (n > target) issues.add('plan-extra-hours', 'warning', `${S}: ${itemName(item)} dersi plandan ${n - target} saat fazla (${n}/${target}).`, fields);
      for (let day = 0; day < 7; day++) {
        const periods = cells.filter((c) => c.day === day).map((c) => c.period).sort((a, b) => a - b);
        const dayCells = cells.filter((c) => c.day === day);
        if (periods.length > item.maxPerDay) {
          issues.add('subject-daily-cap', 'error', `${S}: ${itemName(item)} dersi ${dayName(day)} günü ${periods.length} saat; günde en çok ${item.maxPerDay} saat olabilir.`, { ...fields, cells: dayCells });
        }
        if (item.block && periods.length >= 2 && periods[periods.length - 1]! - periods[0]! !== periods.length - 1) {
          issues.add('block-split', 'warning', `${S}: ${itemName(item)} dersinin ${dayName(day)} günündeki saatleri bitişik değil.`, { ...fields, cells: dayCells });
        }
      }
    }
    for (const { cell, cells } of status.offPlan) {
      const teacher = cell.teacherId ? ` (${teacherName(directory, cell.teacherId)})` : '';
      issues.add('off-plan', 'warning', `${S}: ${subjectOr(cell.subject)} dersi${teacher} ders planında yok (${cells.length} saat).`, {
        sectionKey: s.key, subject: cell.subject, cells, teacherId: cell.teacherId || undefined,
      });
    }
  }

  function checkShared(): void {
    for (const shared of sharedLessons(model).values()) {
      const first = shared.members[0]!.item;
      const all = joinList(shared.members.map((m) => sectionName(directory, m.sectionKey)));
      const slots = new Map<string, SectionSlot>();
      for (const m of shared.members) {
        const s = model.sections.find((x) => x.key === m.sectionKey)!;
        s.grid.forEach((row, day) => row.forEach((_, period) => itemAt(model, m.sectionKey, day, period) === m.item && slots.set(`${day}:${period}`, { sectionKey: m.sectionKey, day, period })));
      }
      const sorted = [...slots.values()].sort((a, b) => a.day - b.day || a.period - b.period);
      for (const { day, period } of sorted) {
        const present = shared.members.filter((m) => itemAt(model, m.sectionKey, day, period) === m.item);
        if (present.length === shared.members.length) continue;
        const missing = shared.members.filter((m) => !present.includes(m));
        const names = (list: typeof present) => joinList(list.map((m) => sectionName(directory, m.sectionKey)));
        issues.add(
          'shared-out-of-sync', 'error',
          `Ortak ders ${itemName(first)} (${all}): ${slotText({ day, period })} saatinde ${names(present)} şubesinde var ama ${names(missing)} şubesinde yok. Ortak ders bütün şubelerinde aynı saatte olmalı.`,
          { cells: [...present, ...missing].map((m) => ({ sectionKey: m.sectionKey, day, period })), subject: first.subject, planItemId: first.id },
        );
      }
    }
  }

  function checkRooms(): void {
    const uses = new Map<string, { unit: string; at: SectionSlot }[]>();
    for (const s of model.sections)
      s.grid.forEach((row, day) =>
        row.forEach((cell, period) => {
          const item = belongingItem(s.plan, cell);
          if (!item) return;
          for (const r of itemRooms(item)) {
            const k = `${day}:${period}:${r}`;
            (uses.get(k) ?? uses.set(k, []).get(k)!).push({ unit: unitOf(model, s.key, item), at: { sectionKey: s.key, day, period } });
          }
        }),
      );
    const sorted = [...uses.entries()].sort(([a], [b]) => trCollator.compare(a, b));
    for (const [k, list] of sorted) {
      const units = new Set(list.map((u) => u.unit));
      if (units.size < 2) continue;
      const roomId = k.split(':').slice(2).join(':');
      const names = joinList([...new Set(list.map((u) => u.at.sectionKey))].map((key) => sectionName(directory, key)));
      issues.add('room-clash', 'error', `${roomName(model, roomId)} ${slotText(list[0]!.at)} saatinde ${units.size} derste birden kullanılıyor: ${names}.`, { cells: list.map((u) => u.at), roomId });
    }
  }

  function checkTeachers(): void {
    const slotsByTeacher = teacherSlots(model);
    for (const t of [...slotsByTeacher.keys()].sort(trCollator.compare)) {
      const slots = slotsByTeacher.get(t)!;
      const name = teacherName(directory, t);
      const cells = [...slots.values()].flat();
      const known = directory.teachers.get(t);
      if (!known) issues.add('teacher-missing', 'error', `${name} personel listesinde yok ama programda ${cells.length} saat dersi var.`, { teacherId: t, cells });
      else if (!known.active) issues.add('teacher-inactive', 'warning', `${name} pasif ama programda ${cells.length} saat dersi var.`, { teacherId: t, cells });

      const ordered = [...slots.entries()].map(([k, at]) => ({ day: Number(k.split(':')[0]), period: Number(k.split(':')[1]), at })).sort((a, b) => a.day - b.day || a.period - b.period);
      for (const { day, period, at } of ordered) {
        const units = new Set(at.map((c) => unitAt(model, c.sectionKey, day, period)));
        if (units.size < 2) continue;
        const names = joinList([...new Set(at.map((c) => c.sectionKey))].map((k) => sectionName(directory, k)));
        issues.add('teacher-clash', 'error', `${name} ${slotText({ day, period })} saatinde ${units.size} şubede birden derste: ${names}.`, { teacherId: t, cells: at });
      }
      const settings = teacherSettingsOf(model, t);
      for (let day = 0; day < 7; day++) {
        const periods = ordered.filter((o) => o.day === day).map((o) => o.period);
        const dayCells = ordered.filter((o) => o.day === day).flatMap((o) => o.at);
        if (settings?.maxDaily && periods.length > settings.maxDaily) {
          issues.add('teacher-daily-cap', 'error', `${name} ${dayName(day)} günü ${periods.length} derste; günlük sınırı ${settings.maxDaily}.`, { teacherId: t, cells: dayCells });
        }
        const k = settings?.consecutiveLessons;
        if (!k) continue;
        for (let i = 0; i < periods.length; ) {
          let j = i;
          while (j + 1 < periods.length && periods[j + 1] === periods[j]! + 1) j++;
          const n = j - i + 1;
          if (n > k) {
            const a = periods[i]!;
            const b = periods[j]!;
            issues.add('teacher-consecutive', 'warning', `${name} ${dayName(day)} günü ${a + 1}.–${b + 1}. derslerde peş peşe ${n} derste; sınırı ${k}.`, {
              teacherId: t, cells: ordered.filter((o) => o.day === day && o.period >= a && o.period <= b).flatMap((o) => o.at),
            });
          }
          i = j + 1;
        }
      }
      if (settings?.weeklyHours && ordered.length > settings.weeklyHours) {
        issues.add('teacher-weekly-limit', 'warning', `${name} haftada ${ordered.length} saat derste; haftalık sınırı ${settings.weeklyHours} saat.`, { teacherId: t, cells });
      }
    }
  }
}
