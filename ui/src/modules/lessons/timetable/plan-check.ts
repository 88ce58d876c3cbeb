// The plan check: what in the lesson plans cannot work, before anything is placed.
import { belongingItem, cellTeachers, itemRooms, itemSignature, itemTeachers, sharedLessons, unitOf } from './derived';
import { cellAt, isLocked, periodCount } from './grid';
import { IssueList } from './issues';
import { availableHours, availablePeriodCount, hoursOf, isUnavailable, plannedLoads, teacherSettingsOf, trCollator } from './loads';
import { dayName, itemName, joinList, roomName, sectionName, slotText, teacherName } from './text';
import type { Issue, PlanItem, SectionSlot, SectionTimetable, TimetableDirectory, TimetableModel } from './types';


function isSplit(item: PlanItem): item is PlanItem & { groups: NonNullable<PlanItem['groups']> } {
  return !!item.groups && item.groups.length >= 2;
}

export function planCheck(model: TimetableModel, directory: TimetableDirectory, sectionKeys?: readonly string[]): Issue[] {
  const issues = new IssueList();
  const periodsPerDay = periodCount(model);
  const workDays = model.settings.workDays;
  const weeklySlots = periodsPerDay * workDays.length;
  const reported = model.sections.filter((section) => !sectionKeys || sectionKeys.includes(section.key));
  const reportedKeys = new Set(reported.map((section) => section.key));
  const rooms = new Set(model.settings.rooms.map((room) => room.id));
  const sharedBranches = new Map<string, Set<string>>();
  for (const section of model.sections) for (const item of section.plan) if (item.sharedId) (sharedBranches.get(item.sharedId) ?? sharedBranches.set(item.sharedId, new Set()).get(item.sharedId)!).add(section.key);

  if (periodsPerDay === 0) issues.add('no-periods', 'error', 'Ders saatleri tanımlı değil.');
  if (workDays.length === 0) issues.add('no-work-days', 'error', 'Çalışma günü seçilmemiş.');

  for (const section of reported) checkSection(section);

  const loads = plannedLoads(model);
  const teacherIds = [...loads.teachers.keys()].filter((teacherId) => (loads.teacherSections.get(teacherId) ?? []).some((sectionKey) => reportedKeys.has(sectionKey))).sort(trCollator.compare);
  for (const teacherId of teacherIds) {
    const load = loads.teachers.get(teacherId) ?? 0;
    const settings = teacherSettingsOf(model, teacherId);
    const known = directory.teachers.get(teacherId);
    if (known?.active && weeklySlots > 0) {
      const avail = availableHours(model, teacherId);
      if (load > avail) {
        const limit = settings?.maxDaily ? `, günde en çok ${settings.maxDaily} ders` : '';
        issues.add('teacher-over-availability', 'error', `${teacherName(directory, teacherId)}: planlardaki toplam yükü ${load} saat ama haftada en çok ${avail} saat derse girebilir (uygun olmadığı saatler${limit} düşüldü).`, { teacherId: teacherId });
      }
    }
    if (settings?.weeklyHours && load > settings.weeklyHours) {
      issues.add('teacher-over-weekly-limit', 'warning', `${teacherName(directory, teacherId)}: planlardaki toplam yükü ${load} saat, haftalık sınırı ${settings.weeklyHours} saat.`, { teacherId: teacherId });
    }
  }
  if (weeklySlots > 0)
    for (const room of model.settings.rooms) {
      const load = loads.rooms.get(room.id) ?? 0;
      if (load > weeklySlots) issues.add('room-over-capacity', 'error', `${room.name}: bu dersliği isteyen derslerin toplamı ${load} saat ama haftada ${weeklySlots} ders saati var. ${load - weeklySlots} saat fazla.`, { roomId: room.id });
    }

  for (const shared of sharedLessons(model).values()) {
    if (shared.consistent || !shared.members.some((member) => reportedKeys.has(member.sectionKey))) continue;
    const first = shared.members[0]!;
    const names = joinList(shared.members.map((member) => sectionName(directory, member.sectionKey)));
    issues.add(
      'shared-mismatch', 'error',
      `Ortak ders ${itemName(first.item)} (${names}): ${joinList(shared.mismatches)} şubeler arasında farklı. Ortak ders bütün şubelerde aynı öğretmen, saat ve derslikle tanımlanmalı; ders yerleştirilmez.`,
      { sectionKey: first.sectionKey, planItemId: first.item.id, subject: first.item.subject },
    );
  }
  lockClashes(model, directory, reportedKeys, issues);
  return issues.done();

  function checkSection(section: SectionTimetable): void {
    const sectionLabel = sectionName(directory, section.key);
    const inGrid = (day: number, period: number) => workDays.includes(day) && period < periodsPerDay;
    const lockedCount = new Map<PlanItem, number[]>();
    let closed = 0;
    for (const lock of section.locks) {
      const cell = cellAt(section, lock.day, lock.period);
      const at: SectionSlot = { sectionKey: section.key, ...lock };
      if (!cell) {
        if (inGrid(lock.day, lock.period)) closed++;
        continue;
      }
      const item = belongingItem(section.plan, cell);
      if (!inGrid(lock.day, lock.period)) {
        issues.add('lock-outside-grid', 'error', `${sectionLabel}: sabitlenen ${cell.subject} dersi (${slotText(lock)}) çalışılmayan bir günde ya da tanımlı ders saatlerinin dışında.`, { cells: [at], sectionKey: section.key, subject: cell.subject });
      }
      for (const teacherId of cellTeachers(cell)) {
        if (isUnavailable(model, teacherId, lock.day, lock.period)) {
          issues.add('lock-teacher-unavailable', 'error', `${sectionLabel}: sabitlenen ${cell.subject} dersinde ${teacherName(directory, teacherId)} ${slotText(lock)} saatinde uygun değil.`, { cells: [at], sectionKey: section.key, subject: cell.subject, teacherId: teacherId });
        }
      }
      if (item) {
        const perDay = lockedCount.get(item) ?? lockedCount.set(item, Array<number>(7).fill(0)).get(item)!;
        perDay[lock.day]!++;
      } else {
        if (inGrid(lock.day, lock.period)) closed++;
        if (section.plan.length > 0) issues.add('lock-off-plan', 'warning', `${sectionLabel}: sabitlenen ${cell.subject} dersi (${slotText(lock)}) ders planında yok.`, { cells: [at], sectionKey: section.key, subject: cell.subject });
      }
    }

    if (section.plan.length === 0) issues.add('plan-empty', 'warning', `${sectionLabel}: ders planı boş.`, { sectionKey: section.key });
    const signatures = new Set<string>();
    const sharedSeen = new Map<string, PlanItem>();
    for (const item of section.plan) {
      checkItem(section, sectionLabel, item, signatures);
      if (item.sharedId) {
        const earlier = sharedSeen.get(item.sharedId);
        const fields = { sectionKey: section.key, planItemId: item.id, subject: item.subject };
        if (earlier) issues.add('shared-mismatch', 'error', `${sectionLabel}: ${itemName(earlier)} ve ${itemName(item)} aynı ortak dersin satırı olarak işaretli; bir şubede ortak dersin tek satırı olabilir.`, fields);
        else {
          sharedSeen.set(item.sharedId, item);
          if ((sharedBranches.get(item.sharedId)?.size ?? 0) < 2) {
            issues.add('shared-single', 'warning', `${sectionLabel}: ${itemName(item)} ortak ders olarak işaretli ama başka şubede eşi yok; tek şubenin dersi gibi yerleştirilir.`, fields);
          }
        }
      }
    }
    for (const [item, perDay] of lockedCount) {
      const fields = { sectionKey: section.key, planItemId: item.id, subject: item.subject };
      const locked = perDay.reduce((sum, count) => sum + count, 0);
      if (locked > hoursOf(item)) issues.add('lock-over-plan', 'warning', `${sectionLabel}: ${itemName(item)} dersinin sabitlenen saatleri (${locked}) plandaki haftalık saati (${hoursOf(item)}) aşıyor.`, fields);
      perDay.forEach((count, day) => {
        if (count > item.maxPerDay) issues.add('lock-daily-cap', 'error', `${sectionLabel}: ${itemName(item)} dersinin ${dayName(day)} günü sabitlenen saatleri (${count}) günlük en çok saati (${item.maxPerDay}) aşıyor.`, fields);
      });
    }
    const total = section.plan.reduce((sum, planItem) => sum + hoursOf(planItem), 0);
    const cap = weeklySlots - closed;
    if (weeklySlots > 0 && total > cap) {
      const closedText = closed > 0 ? ` (${closed} saat sabitlenmiş hücrelerle kapalı)` : '';
      issues.add('section-over-capacity', 'error', `${sectionLabel}: planın toplamı ${total} saat, haftalık kapasite ${cap} saat${closedText}. ${total - cap} saat fazla.`, { sectionKey: section.key });
    }
  }

  function checkItem(section: SectionTimetable, sectionLabel: string, item: PlanItem, signatures: Set<string>): void {
    const name = itemName(item);
    const fields = { sectionKey: section.key, planItemId: item.id, subject: item.subject };
    const weeklyHours = item.weeklyHours;
    const maxPerDay = item.maxPerDay;
    if (!item.subject.trim()) issues.add('plan-no-subject', 'error', `${sectionLabel}: ders adı boş bir plan satırı var.`, fields);
    else if (isSplit(item) && item.groups.some((group) => !group.subject.trim())) issues.add('plan-no-subject', 'error', `${sectionLabel}: ${name} bölünen grubunda ders adı boş bir parça var.`, fields);
    if (!(Number.isInteger(weeklyHours) && weeklyHours > 0)) issues.add('plan-invalid-hours', 'warning', `${sectionLabel}: ${name} dersinin haftalık saati girilmemiş; ders yerleştirilmez.`, fields);
    if (!(Number.isInteger(maxPerDay) && maxPerDay >= 1)) {
      issues.add('plan-invalid-hours', 'error', `${sectionLabel}: ${name} dersinin günlük en çok saati en az 1 olmalı.`, fields);
      return;
    }
    const sig = itemSignature(item);
    if (signatures.has(sig)) issues.add('plan-duplicate', 'warning', `${sectionLabel}: ${name} dersi aynı öğretmenle planda birden çok satırda; satırları birleştirin.`, fields);
    signatures.add(sig);
    const hours = hoursOf(item);
    const fits = maxPerDay * workDays.length;
    if (fits < hours) {
      issues.add('plan-daily-cap', 'error', `${sectionLabel}: ${name} haftada ${hours} saat ama günde en çok ${maxPerDay} saat × ${workDays.length} gün = ${fits} saat yerleştirilebilir. Günlük en çok saati artırın ya da haftalık saati azaltın.`, fields);
    }
    if (isSplit(item)) {
      const twice = <T>(list: T[]) => list.filter((entry, i) => entry && list.indexOf(entry) !== i).filter((entry, i, all) => all.indexOf(entry) === i);
      for (const teacherId of twice(item.groups.map((group) => group.teacherId ?? ''))) {
        issues.add('plan-split-invalid', 'error', `${sectionLabel}: ${name} bölünen grubunda ${teacherName(directory, teacherId)} birden çok parçada; aynı saatte işlenen parçaların öğretmenleri farklı olmalı.`, { ...fields, teacherId: teacherId });
      }
      for (const roomId of twice(item.groups.map((group) => group.roomId ?? ''))) {
        issues.add('plan-split-invalid', 'error', `${sectionLabel}: ${name} bölünen grubunda ${roomName(model, roomId)} birden çok parçada; bir derslik aynı saatte tek grubu alır.`, { ...fields, roomId });
      }
    }
    const missingRoom = itemRooms(item).find((roomId) => !rooms.has(roomId));
    if (missingRoom) {
      issues.add('plan-room-missing', 'error', `${sectionLabel}: ${name} dersinin dersliği derslik listesinde yok (silinmiş olabilir). Başka bir derslik seçin ya da dersliği kaldırın.`, { ...fields, roomId: missingRoom });
    }
    const whos: { who: string; teacherId: string | null; part: boolean }[] = isSplit(item)
      ? item.groups.map((group) => ({ who: `${name} bölünen grubunda ${group.subject.trim() || '(adsız)'} parçasının`, teacherId: group.teacherId, part: true }))
      : [{ who: `${name} dersinin`, teacherId: item.teacherId, part: false }];
    let teachersOk = true;
    for (const entry of whos) {
      if (!entry.teacherId) {
        if (hours > 0) issues.add('plan-no-teacher', 'warning', `${sectionLabel}: ${entry.who} öğretmeni seçilmemiş; ${entry.part ? 'parça' : 'ders'} öğretmensiz yerleştirilir.`, fields);
        continue;
      }
      const known = directory.teachers.get(entry.teacherId);
      if (!known) {
        teachersOk = false;
        issues.add('plan-teacher-missing', 'error', `${sectionLabel}: ${entry.who} öğretmeni personel listesinde yok (silinmiş olabilir). Başka bir öğretmen seçin.`, { ...fields, teacherId: entry.teacherId });
      } else if (!known.active) {
        teachersOk = false;
        issues.add('plan-teacher-inactive', 'error', `${sectionLabel}: ${entry.who} öğretmeni ${known.name} pasif. Başka bir öğretmen seçin.`, { ...fields, teacherId: entry.teacherId });
      }
    }
    const teachers = itemTeachers(item);
    if (teachers.length > 0 && teachersOk && hours > 0 && fits >= hours) teacherDays(sectionLabel, item, teachers, fields);
  }

  function teacherDays(sectionLabel: string, item: PlanItem, teachers: string[], fields: Omit<Issue, 'code' | 'severity' | 'message' | 'cells'>): void {
    let cap = 0;
    const closedDays: string[] = [];
    for (const day of workDays) {
      const own = teachers.map((teacherId) => Math.min(availablePeriodCount(model, teacherId, day), teacherSettingsOf(model, teacherId)?.maxDaily ?? Infinity));
      let together = own[0]!;
      if (teachers.length > 1) {
        together = 0;
        for (let period = 0; period < periodsPerDay; period++) if (teachers.every((teacherId) => !isUnavailable(model, teacherId, day, period))) together++;
      }
      const dayHours = Math.min(together, ...own);
      if (dayHours === 0) closedDays.push(dayName(day));
      cap += Math.min(dayHours, item.maxPerDay);
    }
    const hours = hoursOf(item);
    if (cap >= hours) return;
    const names = teachers.map((teacherId) => teacherName(directory, teacherId));
    const whom = names.length === 1 ? `${names[0]} uygun olduğu günlerde` : `${joinList(names)} birlikte uygun oldukları saatlerde`;
    const noDays = closedDays.length > 0 ? ` (${joinList(closedDays)} günü hiç uygun değil)` : '';
    issues.add('plan-teacher-days', 'error', `${sectionLabel}: ${itemName(item)} haftada ${hours} saat ama ${whom} bu derse en çok ${cap} saat girebilir${noDays}.`, { ...fields, teacherId: teachers[0] });
  }
}

function lockClashes(model: TimetableModel, directory: TimetableDirectory, reportedKeys: ReadonlySet<string>, issues: IssueList): void {
  type Use = { unit: string; at: SectionSlot };
  const bySlot = new Map<string, { teachers: Map<string, Use[]>; rooms: Map<string, Use[]> }>();
  for (const section of model.sections)
    for (const lock of section.locks) {
      const cell = cellAt(section, lock.day, lock.period);
      if (!cell || !isLocked(section, lock.day, lock.period)) continue;
      const item = belongingItem(section.plan, cell);
      const use: Use = { unit: unitOf(model, section.key, item), at: { sectionKey: section.key, ...lock } };
      const slotKey = `${lock.day}:${lock.period}`;
      const slot = bySlot.get(slotKey) ?? bySlot.set(slotKey, { teachers: new Map(), rooms: new Map() }).get(slotKey)!;
      for (const teacherId of cellTeachers(cell)) (slot.teachers.get(teacherId) ?? slot.teachers.set(teacherId, []).get(teacherId)!).push(use);
      for (const roomId of item ? itemRooms(item) : []) (slot.rooms.get(roomId) ?? slot.rooms.set(roomId, []).get(roomId)!).push(use);
    }
  const slots = [...bySlot.entries()].sort(([left], [right]) => trCollator.compare(left, right));
  const clash = (uses: Use[]) => new Set(uses.map((use) => use.unit)).size > 1 && uses.some((use) => reportedKeys.has(use.at.sectionKey));
  const names = (uses: Use[]) => joinList([...new Set(uses.map((use) => use.at.sectionKey))].map((sectionKey) => sectionName(directory, sectionKey)));
  for (const [, slot] of slots) {
    for (const [teacherId, uses] of slot.teachers)
      if (clash(uses)) issues.add('lock-teacher-clash', 'error', `${teacherName(directory, teacherId)} ${slotText(uses[0]!.at)} saatinde birden çok şubede sabitlenmiş: ${names(uses)}.`, { cells: uses.map((use) => use.at), teacherId: teacherId });
    for (const [roomId, uses] of slot.rooms)
      if (clash(uses)) issues.add('lock-room-clash', 'error', `${roomName(model, roomId)} ${slotText(uses[0]!.at)} saatinde birden çok derse sabitlenmiş: ${names(uses)}.`, { cells: uses.map((use) => use.at), roomId });
  }
}
