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
  const C = periodCount(model);
  const D = model.settings.workDays;
  const L = C * D.length;
  const reported = model.sections.filter((s) => !sectionKeys || sectionKeys.includes(s.key));
  const reportedKeys = new Set(reported.map((s) => s.key));
  const rooms = new Set(model.settings.rooms.map((r) => r.id));
  const sharedBranches = new Map<string, Set<string>>();
  for (const s of model.sections) for (const i of s.plan) if (i.sharedId) (sharedBranches.get(i.sharedId) ?? sharedBranches.set(i.sharedId, new Set()).get(i.sharedId)!).add(s.key);

  if (C === 0) issues.add('no-periods', 'error', 'Ders saatleri tanımlı değil.');
  if (D.length === 0) issues.add('no-work-days', 'error', 'Çalışma günü seçilmemiş.');

  for (const s of reported) checkSection(s);

  const loads = plannedLoads(model);
  const teacherIds = [...loads.teachers.keys()].filter((t) => (loads.teacherSections.get(t) ?? []).some((k) => reportedKeys.has(k))).sort(trCollator.compare);
  for (const t of teacherIds) {
    const load = loads.teachers.get(t) ?? 0;
    const settings = teacherSettingsOf(model, t);
    const known = directory.teachers.get(t);
    if (known?.active && L > 0) {
      const avail = availableHours(model, t);
      if (load > avail) {
        const limit = settings?.maxDaily ? `, günde en çok ${settings.maxDaily} ders` : '';
        issues.add('teacher-over-availability', 'error', `${teacherName(directory, t)}: planlardaki toplam yükü ${load} saat ama haftada en çok ${avail} saat derse girebilir (uygun olmadığı saatler${limit} düşüldü).`, { teacherId: t });
      }
    }
    if (settings?.weeklyHours && load > settings.weeklyHours) {
      issues.add('teacher-over-weekly-limit', 'warning', `${teacherName(directory, t)}: planlardaki toplam yükü ${load} saat, haftalık sınırı ${settings.weeklyHours} saat.`, { teacherId: t });
    }
  }
  if (L > 0)
    for (const room of model.settings.rooms) {
      const load = loads.rooms.get(room.id) ?? 0;
      if (load > L) issues.add('room-over-capacity', 'error', `${room.name}: bu dersliği isteyen derslerin toplamı ${load} saat ama haftada ${L} ders saati var. ${load - L} saat fazla.`, { roomId: room.id });
    }

  for (const shared of sharedLessons(model).values()) {
    if (shared.consistent || !shared.members.some((m) => reportedKeys.has(m.sectionKey))) continue;
    const first = shared.members[0]!;
    const names = joinList(shared.members.map((m) => sectionName(directory, m.sectionKey)));
    issues.add(
      'shared-mismatch', 'error',
      `Ortak ders ${itemName(first.item)} (${names}): ${joinList(shared.mismatches)} şubeler arasında farklı. Ortak ders bütün şubelerde aynı öğretmen, saat ve derslikle tanımlanmalı; ders yerleştirilmez.`,
      { sectionKey: first.sectionKey, planItemId: first.item.id, subject: first.item.subject },
    );
  }
  lockClashes(model, directory, reportedKeys, issues);
  return issues.done();

  function checkSection(s: SectionTimetable): void {
    const S = sectionName(directory, s.key);
    const inGrid = (day: number, period: number) => D.includes(day) && period < C;
    const lockedCount = new Map<PlanItem, number[]>();
    let closed = 0;
    for (const lock of s.locks) {
      const cell = cellAt(s, lock.day, lock.period);
      const at: SectionSlot = { sectionKey: s.key, ...lock };
      if (!cell) {
        if (inGrid(lock.day, lock.period)) closed++;
        continue;
      }
      const item = belongingItem(s.plan, cell);
      if (!inGrid(lock.day, lock.period)) {
        issues.add('lock-outside-grid', 'error', `${S}: sabitlenen ${cell.subject} dersi (${slotText(lock)}) çalışılmayan bir günde ya da tanımlı ders saatlerinin dışında.`, { cells: [at], sectionKey: s.key, subject: cell.subject });
      }
      for (const t of cellTeachers(cell)) {
        if (isUnavailable(model, t, lock.day, lock.period)) {
          issues.add('lock-teacher-unavailable', 'error', `${S}: sabitlenen ${cell.subject} dersinde ${teacherName(directory, t)} ${slotText(lock)} saatinde uygun değil.`, { cells: [at], sectionKey: s.key, subject: cell.subject, teacherId: t });
        }
      }
      if (item) {
        const perDay = lockedCount.get(item) ?? lockedCount.set(item, Array<number>(7).fill(0)).get(item)!;
        perDay[lock.day]!++;
      } else {
        if (inGrid(lock.day, lock.period)) closed++;
        if (s.plan.length > 0) issues.add('lock-off-plan', 'warning', `${S}: sabitlenen ${cell.subject} dersi (${slotText(lock)}) ders planında yok.`, { cells: [at], sectionKey: s.key, subject: cell.subject });
      }
    }

    if (s.plan.length === 0) issues.add('plan-empty', 'warning', `${S}: ders planı boş.`, { sectionKey: s.key });
    const signatures = new Set<string>();
    const sharedSeen = new Map<string, PlanItem>();
    for (const item of s.plan) {
      checkItem(s, S, item, signatures);
      if (item.sharedId) {
        const earlier = sharedSeen.get(item.sharedId);
        const fields = { sectionKey: s.key, planItemId: item.id, subject: item.subject };
        if (earlier) issues.add('shared-mismatch', 'error', `${S}: ${itemName(earlier)} ve ${itemName(item)} aynı ortak dersin satırı olarak işaretli; bir şubede ortak dersin tek satırı olabilir.`, fields);
        else {
          sharedSeen.set(item.sharedId, item);
          if ((sharedBranches.get(item.sharedId)?.size ?? 0) < 2) {
            issues.add('shared-single', 'warning', `${S}: ${itemName(item)} ortak ders olarak işaretli ama başka şubede eşi yok; tek şubenin dersi gibi yerleştirilir.`, fields);
          }
        }
      }
    }
    for (const [item, perDay] of lockedCount) {
      const fields = { sectionKey: s.key, planItemId: item.id, subject: item.subject };
      const n = perDay.reduce((a, b) => a + b, 0);
      if (n > hoursOf(item)) issues.add('lock-over-plan', 'warning', `${S}: ${itemName(item)} dersinin sabitlenen saatleri (${n}) plandaki haftalık saati (${hoursOf(item)}) aşıyor.`, fields);
      perDay.forEach((count, day) => {
        if (count > item.maxPerDay) issues.add('lock-daily-cap', 'error', `${S}: ${itemName(item)} dersinin ${dayName(day)} günü sabitlenen saatleri (${count}) günlük en çok saati (${item.maxPerDay}) aşıyor.`, fields);
      });
    }
    const total = s.plan.reduce((sum, i) => sum + hoursOf(i), 0);
    const cap = L - closed;
    if (L > 0 && total > cap) {
      const closedText = closed > 0 ? ` (${closed} saat sabitlenmiş hücrelerle kapalı)` : '';
      issues.add('section-over-capacity', 'error', `${S}: planın toplamı ${total} saat, haftalık kapasite ${cap} saat${closedText}. ${total - cap} saat fazla.`, { sectionKey: s.key });
    }
  }

  function checkItem(s: SectionTimetable, S: string, item: PlanItem, signatures: Set<string>): void {
    const name = itemName(item);
    const fields = { sectionKey: s.key, planItemId: item.id, subject: item.subject };
    const h = item.weeklyHours;
    const m = item.maxPerDay;
    if (!item.subject.trim()) issues.add('plan-no-subject', 'error', `${S}: ders adı boş bir plan satırı var.`, fields);
    else if (isSplit(item) && item.groups.some((g) => !g.subject.trim())) issues.add('plan-no-subject', 'error', `${S}: ${name} bölünen grubunda ders adı boş bir parça var.`, fields);
    if (!(Number.isInteger(h) && h > 0)) issues.add('plan-invalid-hours', 'warning', `${S}: ${name} dersinin haftalık saati girilmemiş; ders yerleştirilmez.`, fields);
    if (!(Number.isInteger(m) && m >= 1)) {
      issues.add('plan-invalid-hours', 'error', `${S}: ${name} dersinin günlük en çok saati en az 1 olmalı.`, fields);
      return;
    }
    const sig = itemSignature(item);
    if (signatures.has(sig)) issues.add('plan-duplicate', 'warning', `${S}: ${name} dersi aynı öğretmenle planda birden çok satırda; satırları birleştirin.`, fields);
    signatures.add(sig);
    const hours = hoursOf(item);
    const fits = m * D.length;
    if (fits < hours) {
      issues.add('plan-daily-cap', 'error', `${S}: ${name} haftada ${hours} saat ama günde en çok ${m} saat × ${D.length} gün = ${fits} saat yerleştirilebilir. Günlük en çok saati artırın ya da haftalık saati azaltın.`, fields);
    }
    if (isSplit(item)) {
      const twice = <T>(list: T[]) => list.filter((x, i) => x && list.indexOf(x) !== i).filter((x, i, a) => a.indexOf(x) === i);
      for (const t of twice(item.groups.map((g) => g.teacherId ?? ''))) {
        issues.add('plan-split-invalid', 'error', `${S}: ${name} bölünen grubunda ${teacherName(directory, t)} birden çok parçada; aynı saatte işlenen parçaların öğretmenleri farklı olmalı.`, { ...fields, teacherId: t });
      }
      for (const r of twice(item.groups.map((g) => g.roomId ?? ''))) {
        issues.add('plan-split-invalid', 'error', `${S}: ${name} bölünen grubunda ${roomName(model, r)} birden çok parçada; bir derslik aynı saatte tek grubu alır.`, { ...fields, roomId: r });
      }
    }
    const missingRoom = itemRooms(item).find((r) => !rooms.has(r));
    if (missingRoom) {
      issues.add('plan-room-missing', 'error', `${S}: ${name} dersinin dersliği derslik listesinde yok (silinmiş olabilir). Başka bir derslik seçin ya da dersliği kaldırın.`, { ...fields, roomId: missingRoom });
    }
    const whos: { who: string; teacherId: string | null; part: boolean }[] = isSplit(item)
      ? item.groups.map((g) => ({ who: `${name} bölünen grubunda ${g.subject.trim() || '(adsız)'} parçasının`, teacherId: g.teacherId, part: true }))
      : [{ who: `${name} dersinin`, teacherId: item.teacherId, part: false }];
    let teachersOk = true;
    for (const w of whos) {
      if (!w.teacherId) {
        if (hours > 0) issues.add('plan-no-teacher', 'warning', `${S}: ${w.who} öğretmeni seçilmemiş; ${w.part ? 'parça' : 'ders'} öğretmensiz yerleştirilir.`, fields);
        continue;
      }
      const known = directory.teachers.get(w.teacherId);
      if (!known) {
        teachersOk = false;
        issues.add('plan-teacher-missing', 'error', `${S}: ${w.who} öğretmeni personel listesinde yok (silinmiş olabilir). Başka bir öğretmen seçin.`, { ...fields, teacherId: w.teacherId });
      } else if (!known.active) {
        teachersOk = false;
        issues.add('plan-teacher-inactive', 'error', `${S}: ${w.who} öğretmeni ${known.name} pasif. Başka bir öğretmen seçin.`, { ...fields, teacherId: w.teacherId });
      }
    }
    const teachers = itemTeachers(item);
    if (teachers.length > 0 && teachersOk && hours > 0 && fits >= hours) teacherDays(S, item, teachers, fields);
  }

  function teacherDays(S: string, item: PlanItem, teachers: string[], fields: Omit<Issue, 'code' | 'severity' | 'message' | 'cells'>): void {
    let cap = 0;
    const closedDays: string[] = [];
    for (const d of D) {
      const own = teachers.map((t) => Math.min(availablePeriodCount(model, t, d), teacherSettingsOf(model, t)?.maxDaily ?? Infinity));
      let together = own[0]!;
      if (teachers.length > 1) {
        together = 0;
        for (let p = 0; p < C; p++) if (teachers.every((t) => !isUnavailable(model, t, d, p))) together++;
      }
      const day = Math.min(together, ...own);
      if (day === 0) closedDays.push(dayName(d));
      cap += Math.min(day, item.maxPerDay);
    }
    const h = hoursOf(item);
    if (cap >= h) return;
    const names = teachers.map((t) => teacherName(directory, t));
    const whom = names.length === 1 ? `${names[0]} uygun olduğu günlerde` : `${joinList(names)} birlikte uygun oldukları saatlerde`;
    const noDays = closedDays.length > 0 ? ` (${joinList(closedDays)} günü hiç uygun değil)` : '';
    issues.add('plan-teacher-days', 'error', `${S}: ${itemName(item)} haftada ${h} saat ama ${whom} bu derse en çok ${cap} saat girebilir${noDays}.`, { ...fields, teacherId: teachers[0] });
  }
}

function lockClashes(model: TimetableModel, directory: TimetableDirectory, reportedKeys: ReadonlySet<string>, issues: IssueList): void {
  type Use = { unit: string; at: SectionSlot };
  const bySlot = new Map<string, { teachers: Map<string, Use[]>; rooms: Map<string, Use[]> }>();
  for (const s of model.sections)
    for (const lock of s.locks) {
      const cell = cellAt(s, lock.day, lock.period);
      if (!cell || !isLocked(s, lock.day, lock.period)) continue;
      const item = belongingItem(s.plan, cell);
      const use: Use = { unit: unitOf(model, s.key, item), at: { sectionKey: s.key, ...lock } };
      const k = `${lock.day}:${lock.period}`;
      const slot = bySlot.get(k) ?? bySlot.set(k, { teachers: new Map(), rooms: new Map() }).get(k)!;
      for (const t of cellTeachers(cell)) (slot.teachers.get(t) ?? slot.teachers.set(t, []).get(t)!).push(use);
      for (const r of item ? itemRooms(item) : []) (slot.rooms.get(r) ?? slot.rooms.set(r, []).get(r)!).push(use);
    }
  const slots = [...bySlot.entries()].sort(([a], [b]) => trCollator.compare(a, b));
  const clash = (uses: Use[]) => new Set(uses.map((u) => u.unit)).size > 1 && uses.some((u) => reportedKeys.has(u.at.sectionKey));
  const names = (uses: Use[]) => joinList([...new Set(uses.map((u) => u.at.sectionKey))].map((k) => sectionName(directory, k)));
  for (const [, slot] of slots) {
    for (const [t, uses] of slot.teachers)
      if (clash(uses)) issues.add('lock-teacher-clash', 'error', `${teacherName(directory, t)} ${slotText(uses[0]!.at)} saatinde birden çok şubede sabitlenmiş: ${names(uses)}.`, { cells: uses.map((u) => u.at), teacherId: t });
    for (const [r, uses] of slot.rooms)
      if (clash(uses)) issues.add('lock-room-clash', 'error', `${roomName(model, r)} ${slotText(uses[0]!.at)} saatinde birden çok derse sabitlenmiş: ${names(uses)}.`, { cells: uses.map((u) => u.at), roomId: r });
  }
}
