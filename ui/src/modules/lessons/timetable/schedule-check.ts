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
  const periodsPerDay = periodCount(model);
  const workDays = model.settings.workDays;
  for (const section of model.sections) checkCells(section);
  for (const section of model.sections) checkSection(section);
  checkShared();
  checkRooms();
  checkTeachers();
  return issues.done();

  function checkCells(section: SectionTimetable): void {
    const sectionLabel = sectionName(directory, section.key);
    section.grid.forEach((row, day) =>
      row.forEach((cell, period) => {
        if (!cell) return;
        const at: SectionSlot = { sectionKey: section.key, day, period };
        const where = `${sectionLabel}, ${slotText(at)}`;
        const fields = { cells: [at], sectionKey: section.key, subject: cell.subject };
        if (period >= periodsPerDay) {
          issues.add('outside-periods', 'error', `${where}: ${subjectOr(cell.subject)} tanımlı ders saatlerinin dışında (günde ${periodsPerDay} ders saati var).`, fields);
          return;
        }
        if (!workDays.includes(day)) issues.add('non-work-day', 'error', `${where}: ${dayName(day)} çalışma günü değil ama ${subjectOr(cell.subject)} var.`, fields);
        if (!cell.subject.trim()) issues.add('no-subject', 'warning', `${where}: ders adı seçilmemiş.`, fields);
        for (const part of parts(cell)) if (!part.teacherId) issues.add('no-teacher', 'warning', `${where}: ${subjectOr(part.subject)} dersinin öğretmeni yok.`, fields);
        for (const teacherId of cellTeachers(cell))
          if (isUnavailable(model, teacherId, day, period))
            issues.add('teacher-unavailable', 'error', `${where}: ${teacherName(directory, teacherId)} bu saatte uygun değil.`, { ...fields, teacherId: teacherId });
      }),
    );
  }

  function checkSection(section: SectionTimetable): void {
    const sectionLabel = sectionName(directory, section.key);
    for (const day of workDays) {
      const row = (section.grid[day] ?? []).slice(0, periodsPerDay);
      const filled = row.map((c, p) => (c ? p : -1)).filter((p) => p >= 0);
      if (filled.length < 2) continue;
      const gaps: number[] = [];
      for (let p = filled[0]!; p <= filled[filled.length - 1]!; p++) if (!row[p]) gaps.push(p);
      if (gaps.length > 0) {
        issues.add('section-gap', 'warning', `${sectionLabel}: ${dayName(day)} günü derslerin arasında boş saat var (${gaps.map((p) => `${p + 1}.`).join(', ')} ders).`, {
          sectionKey: section.key, cells: gaps.map((period) => ({ sectionKey: section.key, day, period })),
        });
      }
    }
    if (section.plan.length === 0) return;
    const status = sectionStatus(model, section.key);
    for (const { item, cells, target, placed: n } of status.items) {
      const fields = { sectionKey: section.key, planItemId: item.id, subject: item.subject, cells };
      if (n < target) issues.add('plan-missing-hours', 'warning', `${sectionLabel}: ${itemName(item)} dersinin ${target - n} saati eksik (${n}/${target}).`, fields);
      if (n > target) issues.add('plan-extra-hours', 'warning', `${sectionLabel}: ${itemName(item)} dersi plandan ${n - target} saat fazla (${n}/${target}).`, fields);
      for (let day = 0; day < 7; day++) {
        const periods = cells.filter((c) => c.day === day).map((c) => c.period).sort((a, b) => a - b);
        const dayCells = cells.filter((c) => c.day === day);
        if (periods.length > item.maxPerDay) {
          issues.add('subject-daily-cap', 'error', `${sectionLabel}: ${itemName(item)} dersi ${dayName(day)} günü ${periods.length} saat; günde en çok ${item.maxPerDay} saat olabilir.`, { ...fields, cells: dayCells });
        }
        if (item.block && periods.length >= 2 && periods[periods.length - 1]! - periods[0]! !== periods.length - 1) {
          issues.add('block-split', 'warning', `${sectionLabel}: ${itemName(item)} dersinin ${dayName(day)} günündeki saatleri bitişik değil.`, { ...fields, cells: dayCells });
        }
      }
    }
    for (const { cell, cells } of status.offPlan) {
      const teacher = cell.teacherId ? ` (${teacherName(directory, cell.teacherId)})` : '';
      issues.add('off-plan', 'warning', `${sectionLabel}: ${subjectOr(cell.subject)} dersi${teacher} ders planında yok (${cells.length} saat).`, {
        sectionKey: section.key, subject: cell.subject, cells, teacherId: cell.teacherId || undefined,
      });
    }
  }

  function checkShared(): void {
    for (const shared of sharedLessons(model).values()) {
      const first = shared.members[0]!.item;
      const all = joinList(shared.members.map((m) => sectionName(directory, m.sectionKey)));
      const slots = new Map<string, SectionSlot>();
      for (const m of shared.members) {
        const section = model.sections.find((x) => x.key === m.sectionKey)!;
        section.grid.forEach((row, day) => row.forEach((_, period) => itemAt(model, m.sectionKey, day, period) === m.item && slots.set(`${day}:${period}`, { sectionKey: m.sectionKey, day, period })));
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
    for (const section of model.sections)
      section.grid.forEach((row, day) =>
        row.forEach((cell, period) => {
          const item = belongingItem(section.plan, cell);
          if (!item) return;
          for (const r of itemRooms(item)) {
            const k = `${day}:${period}:${r}`;
            (uses.get(k) ?? uses.set(k, []).get(k)!).push({ unit: unitOf(model, section.key, item), at: { sectionKey: section.key, day, period } });
          }
        }),
      );
    const sorted = [...uses.entries()].sort(([a], [b]) => trCollator.compare(a, b));
    for (const [k, list] of sorted) {
      const units = new Set(list.map((use) => use.unit));
      if (units.size < 2) continue;
      const roomId = k.split(':').slice(2).join(':');
      const names = joinList([...new Set(list.map((use) => use.at.sectionKey))].map((key) => sectionName(directory, key)));
      issues.add('room-clash', 'error', `${roomName(model, roomId)} ${slotText(list[0]!.at)} saatinde ${units.size} derste birden kullanılıyor: ${names}.`, { cells: list.map((use) => use.at), roomId });
    }
  }

  function checkTeachers(): void {
    const slotsByTeacher = teacherSlots(model);
    for (const teacherId of [...slotsByTeacher.keys()].sort(trCollator.compare)) {
      const slots = slotsByTeacher.get(teacherId)!;
      const name = teacherName(directory, teacherId);
      const cells = [...slots.values()].flat();
      const known = directory.teachers.get(teacherId);
      if (!known) issues.add('teacher-missing', 'error', `${name} personel listesinde yok ama programda ${cells.length} saat dersi var.`, { teacherId: teacherId, cells });
      else if (!known.active) issues.add('teacher-inactive', 'warning', `${name} pasif ama programda ${cells.length} saat dersi var.`, { teacherId: teacherId, cells });

      const ordered = [...slots.entries()].map(([k, at]) => ({ day: Number(k.split(':')[0]), period: Number(k.split(':')[1]), at })).sort((a, b) => a.day - b.day || a.period - b.period);
      for (const { day, period, at } of ordered) {
        const units = new Set(at.map((c) => unitAt(model, c.sectionKey, day, period)));
        if (units.size < 2) continue;
        const names = joinList([...new Set(at.map((c) => c.sectionKey))].map((k) => sectionName(directory, k)));
        issues.add('teacher-clash', 'error', `${name} ${slotText({ day, period })} saatinde ${units.size} şubede birden derste: ${names}.`, { teacherId: teacherId, cells: at });
      }
      const settings = teacherSettingsOf(model, teacherId);
      for (let day = 0; day < 7; day++) {
        const periods = ordered.filter((entry) => entry.day === day).map((entry) => entry.period);
        const dayCells = ordered.filter((entry) => entry.day === day).flatMap((entry) => entry.at);
        if (settings?.maxDaily && periods.length > settings.maxDaily) {
          issues.add('teacher-daily-cap', 'error', `${name} ${dayName(day)} günü ${periods.length} derste; günlük sınırı ${settings.maxDaily}.`, { teacherId: teacherId, cells: dayCells });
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
              teacherId: teacherId, cells: ordered.filter((entry) => entry.day === day && entry.period >= a && entry.period <= b).flatMap((entry) => entry.at),
            });
          }
          i = j + 1;
        }
      }
      if (settings?.weeklyHours && ordered.length > settings.weeklyHours) {
        issues.add('teacher-weekly-limit', 'warning', `${name} haftada ${ordered.length} saat derste; haftalık sınırı ${settings.weeklyHours} saat.`, { teacherId: teacherId, cells });
      }
    }
  }
}
