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
      const filled = row.map((cell, period) => (cell ? period : -1)).filter((period) => period >= 0);
      if (filled.length < 2) continue;
      const gaps: number[] = [];
      for (let period = filled[0]!; period <= filled[filled.length - 1]!; period++) if (!row[period]) gaps.push(period);
      if (gaps.length > 0) {
        issues.add('section-gap', 'warning', `${sectionLabel}: ${dayName(day)} günü derslerin arasında boş saat var (${gaps.map((period) => `${period + 1}.`).join(', ')} ders).`, {
          sectionKey: section.key, cells: gaps.map((period) => ({ sectionKey: section.key, day, period })),
        });
      }
    }
    if (section.plan.length === 0) return;
    const status = sectionStatus(model, section.key);
    for (const { item, cells, target, placed } of status.items) {
      const fields = { sectionKey: section.key, planItemId: item.id, subject: item.subject, cells };
      if (placed < target) issues.add('plan-missing-hours', 'warning', `${sectionLabel}: ${itemName(item)} dersinin ${target - placed} saati eksik (${placed}/${target}).`, fields);
      if (placed > target) issues.add('plan-extra-hours', 'warning', `${sectionLabel}: ${itemName(item)} dersi plandan ${placed - target} saat fazla (${placed}/${target}).`, fields);
      for (let day = 0; day < 7; day++) {
        const dayCells = cells.filter((cell) => cell.day === day);
        const periods = dayCells.map((cell) => cell.period).sort((first, second) => first - second);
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
      const all = joinList(shared.members.map((member) => sectionName(directory, member.sectionKey)));
      const slots = new Map<string, SectionSlot>();
      for (const member of shared.members) {
        const section = model.sections.find((candidate) => candidate.key === member.sectionKey)!;
        section.grid.forEach((row, day) => row.forEach((_, period) => itemAt(model, member.sectionKey, day, period) === member.item && slots.set(`${day}:${period}`, { sectionKey: member.sectionKey, day, period })));
      }
      const sorted = [...slots.values()].sort((left, right) => left.day - right.day || left.period - right.period);
      for (const { day, period } of sorted) {
        const present = shared.members.filter((member) => itemAt(model, member.sectionKey, day, period) === member.item);
        if (present.length === shared.members.length) continue;
        const missing = shared.members.filter((member) => !present.includes(member));
        const names = (list: typeof present) => joinList(list.map((member) => sectionName(directory, member.sectionKey)));
        issues.add(
          'shared-out-of-sync', 'error',
          `Ortak ders ${itemName(first)} (${all}): ${slotText({ day, period })} saatinde ${names(present)} şubesinde var ama ${names(missing)} şubesinde yok. Ortak ders bütün şubelerinde aynı saatte olmalı.`,
          { cells: [...present, ...missing].map((member) => ({ sectionKey: member.sectionKey, day, period })), subject: first.subject, planItemId: first.id },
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
          for (const roomId of itemRooms(item)) {
            const slotKey = `${day}:${period}:${roomId}`;
            (uses.get(slotKey) ?? uses.set(slotKey, []).get(slotKey)!).push({ unit: unitOf(model, section.key, item), at: { sectionKey: section.key, day, period } });
          }
        }),
      );
    const sorted = [...uses.entries()].sort(([left], [right]) => trCollator.compare(left, right));
    for (const [slotKey, list] of sorted) {
      const units = new Set(list.map((use) => use.unit));
      if (units.size < 2) continue;
      const roomId = slotKey.split(':').slice(2).join(':');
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

      const ordered = [...slots.entries()].map(([slotKey, at]) => ({ day: Number(slotKey.split(':')[0]), period: Number(slotKey.split(':')[1]), at })).sort((left, right) => left.day - right.day || left.period - right.period);
      for (const { day, period, at } of ordered) {
        const units = new Set(at.map((slot) => unitAt(model, slot.sectionKey, day, period)));
        if (units.size < 2) continue;
        const names = joinList([...new Set(at.map((slot) => slot.sectionKey))].map((sectionKey) => sectionName(directory, sectionKey)));
        issues.add('teacher-clash', 'error', `${name} ${slotText({ day, period })} saatinde ${units.size} şubede birden derste: ${names}.`, { teacherId: teacherId, cells: at });
      }
      const settings = teacherSettingsOf(model, teacherId);
      for (let day = 0; day < 7; day++) {
        const periods = ordered.filter((entry) => entry.day === day).map((entry) => entry.period);
        const dayCells = ordered.filter((entry) => entry.day === day).flatMap((entry) => entry.at);
        if (settings?.maxDaily && periods.length > settings.maxDaily) {
          issues.add('teacher-daily-cap', 'error', `${name} ${dayName(day)} günü ${periods.length} derste; günlük sınırı ${settings.maxDaily}.`, { teacherId: teacherId, cells: dayCells });
        }
        const limit = settings?.consecutiveLessons;
        if (!limit) continue;
        for (let runStart = 0; runStart < periods.length; ) {
          let runEnd = runStart;
          while (runEnd + 1 < periods.length && periods[runEnd + 1] === periods[runEnd]! + 1) runEnd++;
          const run = runEnd - runStart + 1;
          if (run > limit) {
            const firstPeriod = periods[runStart]!;
            const lastPeriod = periods[runEnd]!;
            issues.add('teacher-consecutive', 'warning', `${name} ${dayName(day)} günü ${firstPeriod + 1}.–${lastPeriod + 1}. derslerde peş peşe ${run} derste; sınırı ${limit}.`, {
              teacherId: teacherId, cells: ordered.filter((entry) => entry.day === day && entry.period >= firstPeriod && entry.period <= lastPeriod).flatMap((entry) => entry.at),
            });
          }
          runStart = runEnd + 1;
        }
      }
      if (settings?.weeklyHours && ordered.length > settings.weeklyHours) {
        issues.add('teacher-weekly-limit', 'warning', `${name} haftada ${ordered.length} saat derste; haftalık sınırı ${settings.weeklyHours} saat.`, { teacherId: teacherId, cells });
      }
    }
  }
}
