// The branch board: the week of one branch with its tray, side panel, drag and drop and keyboard.
import {
  DndContext, DragOverlay, KeyboardSensor, PointerSensor, pointerWithin, rectIntersection, useDraggable, useDroppable, useSensor, useSensors,
  type CollisionDetection, type DragEndEvent, type DragOverEvent, type DragStartEvent,
} from '@dnd-kit/core';
import { Lock, Link2, MapPin } from 'lucide-react';
import { useEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { useConfirm } from '@/components/app/dialogs';
import { Button } from '@/components/ui/button';
import { cn } from '@/components/ui/cn';
import { notify } from '@/lib/toast';
import { cellTeachers, itemAt, itemCell, itemRooms, linkedCells, sharedLessonOf } from '../../derived';
import { clearSectionSchedule, lockAll, toggleLock, unlockAll } from '../../edits';
import { cellAt, findSection, isLocked, periodCount } from '../../grid';
import { blockedReasons, cellDragTargets, clearCell, itemDragTargets, moveCell, placeLesson, type DragTarget } from '../../placement';
import { sectionStatus } from '../../stats';
import { dayName, joinList, roomName, sectionName, slotText, teacherName } from '../../text';
import type { EditResult, Issue, LessonCell, SectionSlot, TimetableModel } from '../../types';
import { boardShape } from '../print-data';
import { subjectColour } from '../subject-colour';
import type { Builder } from '../use-builder';
import type { Directory } from '../use-directory';
import {
  arrowMove, dragCardText, editToast, KEYBOARD_HELP, moreGroupsText, nextAfterPlacing, shownParts, trayClick, trayHeading, trayReasons, trayRows, type EditKind,
} from './schedule-rules';

interface Props {
  readonly builder: Builder;
  readonly model: TimetableModel;
  readonly directory: Directory;
  readonly sectionKey: string;
}

type Dragged = { kind: 'cell'; from: SectionSlot; cell: LessonCell } | { kind: 'item'; itemId: string; cell: LessonCell };

const slotId = (day: number, period: number) => `slot:${day}:${period}`;
const TRAY = 'tray';

// The element under the pointer, else the one overlapping most.
const collision: CollisionDetection = (args) => {
  const under = pointerWithin(args);
  return under.length > 0 ? under : rectIntersection(args);
};

function parseSlot(id: string | number | undefined): { day: number; period: number } | null {
  const m = /^slot:(\d+):(\d+)$/.exec(String(id ?? ''));
  return m ? { day: Number(m[1]), period: Number(m[2]) } : null;
}

/** Applies an edit when allowed; either way says what the user must know. */
function useApply(builder: Builder, directory: Directory, sectionKey: string) {
  return (result: EditResult, kind: EditKind): boolean => {
    const toast = editToast(result, kind, sectionKey, directory.directory);
    if (toast) notify[toast.tone](toast.text);
    if (result.ok && result.applied) builder.change(result.model);
    return result.ok;
  };
}

function CellContent({ model, directory, cell, sectionKey, day, period }: { model: TimetableModel; directory: Directory; cell: LessonCell; sectionKey: string; day: number; period: number }) {
  const item = itemAt(model, sectionKey, day, period);
  const rooms = item ? itemRooms(item) : [];
  const shared = sharedLessonOf(model, sectionKey, item);
  const { parts, more } = shownParts(cell);
  const teachers = cellTeachers(cell);
  return (
    <>
      {parts.length > 0 ? (
        <>
          {parts.map((p, i) => (
            <span key={i} className="block leading-tight">
              <strong>{p.subject || 'Adsız ders'}</strong> <span className="tt-muted">{p.teacherId ? teacherName(directory.directory, p.teacherId) : 'Öğretmensiz'}</span>
            </span>
          ))}
          {more > 0 && <span className="tt-muted block">{moreGroupsText(more)}</span>}
        </>
      ) : (
        <>
          <span className="tt-subject block">{cell.subject || 'Adsız ders'}</span>
          <span className="tt-muted block">{teachers.length > 0 ? teachers.map((t) => teacherName(directory.directory, t)).join(', ') : 'Öğretmensiz'}</span>
        </>
      )}
      {rooms.length > 0 && <span className="tt-muted block">{rooms.map((r) => roomName(model, r)).join(', ')}</span>}
      <span className="flex gap-1">
        {shared && <Link2 aria-label="Ortak ders" className="size-3" />}
        {rooms.length > 0 && <MapPin aria-label="Derslikli ders" className="size-3" />}
      </span>
    </>
  );
}

interface SlotProps {
  readonly model: TimetableModel;
  readonly directory: Directory;
  readonly sectionKey: string;
  readonly day: number;
  readonly period: number;
  readonly selected: boolean;
  readonly highlighted: boolean;
  readonly issues: readonly Issue[];
  readonly target: DragTarget | undefined;
  readonly changing: boolean;
  readonly dragging: boolean;
  readonly canDrag: boolean;
  readonly outside: boolean;
  readonly onSelect: () => void;
  readonly onKey: (e: KeyboardEvent<HTMLElement>) => void;
}

function Slot({ model, directory, sectionKey, day, period, selected, highlighted, issues, target, changing, dragging, canDrag, outside, onSelect, onKey }: SlotProps) {
  const section = findSection(model, sectionKey)!;
  const cell = cellAt(section, day, period);
  const locked = isLocked(section, day, period);
  const drop = useDroppable({ id: slotId(day, period) });
  const drag = useDraggable({ id: `cell:${day}:${period}`, disabled: !canDrag || !cell || locked, data: { day, period } });
  const worst = issues.some((i) => i.severity === 'error') ? 'error' : issues.length > 0 ? 'warning' : null;
  const { onKeyDown: dragKey, ...listeners } = drag.listeners ?? {};
  return (
    <td
      ref={drop.setNodeRef}
      className={cn(
        'tt-cell relative p-0 align-top',
        cell && subjectColour(cell.subject),
        outside && 'bg-destructive/10',
        dragging && target && (target.ok ? 'outline outline-2 -outline-offset-2 outline-emerald-500' : 'opacity-60'),
        changing && 'bg-amber-200',
        highlighted && 'ring-2 ring-amber-500 ring-inset',
      )}
      data-slot={`${day}:${period}`}
      data-allowed={dragging && target ? String(target.ok) : undefined}
    >
      <div
        ref={drag.setNodeRef}
        {...drag.attributes}
        {...listeners}
        role="gridcell"
        tabIndex={selected ? 0 : -1}
        aria-selected={selected}
        aria-label={`${slotText({ day, period })}: ${cell ? cell.subject || 'Adsız ders' : locked ? 'Boş bırakılacak (kilitli)' : 'Boş'}`}
        title={issues.map((i) => i.message).join('\n') || undefined}
        className={cn('flex min-h-16 w-full cursor-pointer flex-col gap-0.5 p-1 text-left text-xs outline-none', selected && 'ring-2 ring-primary ring-inset', drag.isDragging && 'opacity-40')}
        onClick={onSelect}
        onKeyDown={(e) => {
          if (e.key === ' ' || e.code === 'Space') dragKey?.(e);
          else onKey(e);
        }}
      >
        {cell && <CellContent model={model} directory={directory} cell={cell} sectionKey={sectionKey} day={day} period={period} />}
        {locked && <Lock aria-label="Kilitli" className="absolute top-1 right-1 size-3" />}
        {worst && <span aria-hidden className={cn('absolute right-1 bottom-1 size-2 rounded-full', worst === 'error' ? 'bg-destructive' : 'bg-amber-500')} />}
      </div>
    </td>
  );
}

function TrayRowButton({ row, reason, canDrag, onClick, first }: { row: ReturnType<typeof trayRows>[number]; reason: string | null | undefined; canDrag: boolean; onClick: () => void; first: boolean }) {
  const drag = useDraggable({ id: `item:${row.itemId}`, disabled: !canDrag || !row.draggable, data: { itemId: row.itemId } });
  return (
    <li>
      <button
        type="button"
        ref={drag.setNodeRef}
        data-tray-first={first ? 'true' : undefined}
        className={cn('flex w-full cursor-pointer flex-col rounded-md border px-2 py-1 text-left hover:bg-accent', subjectColour(row.subject), drag.isDragging && 'opacity-40')}
        onClick={onClick}
        {...drag.listeners}
        {...drag.attributes}
        onKeyDown={undefined}
      >
        <span className="flex justify-between gap-2">
          <strong>{row.subject}</strong>
          <span>{row.state === 'done' ? `✓ ${row.text}` : row.text}</span>
        </span>
        {reason && <span className="text-xs text-destructive">{reason}</span>}
      </button>
    </li>
  );
}

function Tray({ model, directory, sectionKey, selected, canDrag, draggingCell, onPlace }: {
  model: TimetableModel; directory: Directory; sectionKey: string; selected: SectionSlot | null; canDrag: boolean; draggingCell: boolean; onPlace: (itemId: string) => void;
}) {
  const drop = useDroppable({ id: TRAY });
  const items = sectionStatus(model, sectionKey).items;
  const rows = trayRows(items);
  const reasons = useMemo(() => (selected ? trayReasons(blockedReasons(model, directory.directory, selected)) : null), [model, directory.directory, selected]);
  return (
    <aside ref={drop.setNodeRef} aria-label="Dersler" className={cn('flex w-64 shrink-0 flex-col gap-2 rounded-md border p-2 text-sm', draggingCell && drop.isOver && 'bg-amber-100')}>
      <div className="flex items-baseline justify-between">
        <h5 className="font-medium">Dersler</h5>
        <span className="text-xs text-muted-foreground">{trayHeading(items)}</span>
      </div>
      {draggingCell && <p className="rounded border border-dashed p-2 text-xs">Dersi programdan kaldırmak için buraya bırakın.</p>}
      {reasons?.common && <p className="text-xs text-destructive">{reasons.common}</p>}
      <ul className="flex flex-col gap-1">
        {rows.map((row, i) => (
          <TrayRowButton
            key={row.itemId}
            row={row}
            first={i === 0}
            reason={reasons?.each.get(row.itemId)}
            canDrag={canDrag}
            onClick={() => {
              const click = trayClick(selected, reasons ? (reasons.common ?? reasons.each.get(row.itemId)) : undefined);
              if (click.kind === 'info') notify.info(click.text);
              else if (click.kind === 'refused') notify.warning(click.text);
              else onPlace(row.itemId);
            }}
          />
        ))}
      </ul>
      <p className="text-xs text-muted-foreground">{KEYBOARD_HELP}</p>
    </aside>
  );
}

function SidePanel({ builder, model, directory, at, apply }: { builder: Builder; model: TimetableModel; directory: Directory; at: SectionSlot; apply: (r: EditResult, k: EditKind) => boolean }) {
  const section = findSection(model, at.sectionKey)!;
  const cell = cellAt(section, at.day, at.period);
  const locked = isLocked(section, at.day, at.period);
  const item = itemAt(model, at.sectionKey, at.day, at.period);
  const shared = sharedLessonOf(model, at.sectionKey, item);
  const off = !builder.canEdit || builder.screen.busy;
  const linked = linkedCells(model, at.sectionKey, at.day, at.period);
  const others = shared ? joinList(shared.members.filter((m) => m.sectionKey !== at.sectionKey).map((m) => sectionName(directory.directory, m.sectionKey))) : '';
  const lock = () => {
    builder.change(toggleLock(model, at.sectionKey, at));
    apply({ ok: true, applied: false, model, violations: [], changed: linked }, locked ? 'unlock' : 'lock');
  };
  return (
    <section aria-label="Seçili hücre" className="flex flex-col gap-2 rounded-md border p-2 text-sm">
      <strong>{slotText(at)}</strong>
      {cell ? (
        <CellContent model={model} directory={directory} cell={cell} sectionKey={at.sectionKey} day={at.day} period={at.period} />
      ) : (
        <p>{locked ? 'Boş bırakılacak (kilitli)' : 'Boş'}</p>
      )}
      {item && itemRooms(item).length > 0 && <p>{`Derslik: ${itemRooms(item).map((r) => roomName(model, r)).join(', ')}`}</p>}
      {shared && (
        <p className="text-sky-800">
          {linked.length > 1
            ? `Ortak ders (${others} ile birlikte). Taşıma, temizleme ve kilit ${others} şubesinde de uygulanır.`
            : `Ortak ders (${others} ile birlikte). Taşıma, temizleme ve kilit bağlı şubelerde de uygulanır; ancak ders o şubelerde bu saatte değil (Sorunlar listesine bakın).`}
        </p>
      )}
      <div className="flex gap-2">
        <Button size="sm" variant="outline" disabled={off} onClick={lock}>
          {locked ? 'Kilidi Aç' : 'Kilitle'}
        </Button>
        <Button size="sm" variant="outline" disabled={off || locked || !cell} onClick={() => apply(clearCell(model, directory.directory, at), 'clear')}>
          Temizle
        </Button>
      </div>
    </section>
  );
}

export function BranchBoard({ builder, model, directory, sectionKey }: Props) {
  const confirm = useConfirm();
  const apply = useApply(builder, directory, sectionKey);
  const section = findSection(model, sectionKey);
  const off = !builder.canEdit || builder.screen.busy;
  const [selected, setSelected] = useState<{ day: number; period: number } | null>(null);
  const [dragged, setDragged] = useState<{ source: Dragged; targets: ReadonlyMap<string, DragTarget> } | null>(null);
  const [over, setOver] = useState<string | null>(null);
  const grid = useRef<HTMLTableElement | null>(null);
  const focus = builder.screen.focus;
  const highlighted = useMemo(
    () => new Set((focus?.step === 'schedule' && focus.branch === sectionKey ? (focus.cells ?? []) : []).filter((c) => c.sectionKey === sectionKey).map((c) => `${c.day}:${c.period}`)),
    [focus, sectionKey],
  );
  // A request naming cells selects the first of them.
  useEffect(() => {
    const first = focus?.step === 'schedule' && focus.branch === sectionKey ? focus.cells?.find((c) => c.sectionKey === sectionKey) : undefined;
    if (first) setSelected({ day: first.day, period: first.period });
  }, [focus, sectionKey]);
  const sensors = useSensors(
    useSensor(PointerSensor, { activationConstraint: { distance: 4 } }),
    useSensor(KeyboardSensor, { keyboardCodes: { start: ['Space'], cancel: ['Escape'], end: ['Space', 'Enter'] } }),
  );
  const issuesBySlot = useMemo(() => {
    const out = new Map<string, Issue[]>();
    for (const issue of [...(directory.checks.schedule ?? []), ...(directory.checks.plan ?? [])])
      for (const c of issue.cells) if (c.sectionKey === sectionKey) (out.get(`${c.day}:${c.period}`) ?? out.set(`${c.day}:${c.period}`, []).get(`${c.day}:${c.period}`)!).push(issue);
    return out;
  }, [directory.checks, sectionKey]);
  if (!section) return null;
  const shape = boardShape(model, [section]);
  const count = periodCount(model);
  const periods = Array.from({ length: shape.periods }, (_, p) => p);
  const at = selected ? { sectionKey, ...selected } : null;
  const workDays = model.settings.workDays;
  const hours = model.settings.classHours;
  const hovered = over ? dragged?.targets.get(over) : undefined;
  const changing = new Set(hovered?.ok ? hovered.changed.filter((c) => c.sectionKey === sectionKey).map((c) => `${c.day}:${c.period}`) : []);

  const focusSlot = (day: number, period: number) => {
    setSelected({ day, period });
    requestAnimationFrame(() => (grid.current?.querySelector(`[data-slot="${day}:${period}"] [role="gridcell"]`) as HTMLElement | null)?.focus());
  };
  const onKey = (e: KeyboardEvent<HTMLElement>, day: number, period: number) => {
    const next = arrowMove(e.key, { day, period }, shape.days, shape.periods);
    const here = { sectionKey, day, period };
    if (next) {
      e.preventDefault();
      focusSlot(next.day, next.period);
    } else if (e.key === 'Delete' || e.key === 'Backspace') {
      e.preventDefault();
      if (!off && cellAt(section, day, period)) apply(clearCell(model, directory.directory, here), 'clear');
    } else if ((e.key === 'l' || e.key === 'L') && !e.ctrlKey && !e.metaKey && !e.altKey) {
      e.preventDefault();
      if (off) return;
      const linked = linkedCells(model, sectionKey, day, period);
      const locked = isLocked(section, day, period);
      builder.change(toggleLock(model, sectionKey, here));
      apply({ ok: true, applied: false, model, violations: [], changed: linked }, locked ? 'unlock' : 'lock');
    } else if (e.key === 'Enter' && !cellAt(section, day, period)) {
      e.preventDefault();
      setSelected({ day, period });
      (document.querySelector('[aria-label="Dersler"] [data-tray-first]') as HTMLElement | null)?.focus();
    }
  };

  const onDragStart = ({ active }: DragStartEvent) => {
    const id = String(active.id);
    let source: Dragged;
    let targets: DragTarget[];
    if (id.startsWith('cell:')) {
      const [, d, p] = id.split(':');
      const from = { sectionKey, day: Number(d), period: Number(p) };
      const cell = cellAt(section, from.day, from.period);
      if (!cell) return;
      source = { kind: 'cell', from, cell };
      targets = cellDragTargets(model, directory.directory, from);
    } else {
      const itemId = id.slice('item:'.length);
      const item = section.plan.find((i) => i.id === itemId);
      if (!item) return;
      source = { kind: 'item', itemId, cell: itemCell(item) };
      targets = itemDragTargets(model, directory.directory, sectionKey, itemId);
    }
    setDragged({ source, targets: new Map(targets.map((t) => [slotId(t.day, t.period), t])) });
  };
  const onDragOver = ({ over: target }: DragOverEvent) => setOver(target ? String(target.id) : null);
  const onDragEnd = ({ over: target }: DragEndEvent) => {
    const source = dragged?.source;
    setDragged(null);
    setOver(null);
    if (!source || !target || off) return;
    if (target.id === TRAY) {
      if (source.kind === 'cell') apply(clearCell(model, directory.directory, source.from), 'clear');
      return;
    }
    const slot = parseSlot(target.id);
    if (!slot) return;
    const to = { sectionKey, ...slot };
    if (source.kind === 'item') {
      if (apply(placeLesson(model, directory.directory, to, source.cell), 'place')) setSelected(slot);
    } else if (source.from.day !== slot.day || source.from.period !== slot.period) {
      if (apply(moveCell(model, directory.directory, source.from, to), 'move')) setSelected(slot);
    }
  };
  const card = dragged ? dragCardText(hovered, sectionKey, directory.directory) : null;

  const placeFromTray = (itemId: string) => {
    if (!at || off) return;
    const item = section.plan.find((i) => i.id === itemId);
    if (!item) return;
    if (apply(placeLesson(model, directory.directory, at, itemCell(item)), 'place')) setSelected(nextAfterPlacing(at, count));
  };

  return (
    <DndContext sensors={sensors} collisionDetection={collision} onDragStart={onDragStart} onDragOver={onDragOver} onDragEnd={onDragEnd} onDragCancel={() => (setDragged(null), setOver(null))}>
      <div className="flex flex-col gap-2">
        <div className="flex flex-wrap gap-2">
          <Button size="sm" variant="outline" disabled={off} onClick={() => builder.change(lockAll(model, sectionKey))}>
            Tümünü Kilitle
          </Button>
          <Button size="sm" variant="outline" disabled={off || section.locks.length === 0} onClick={() => builder.change(unlockAll(model, sectionKey))}>
            Kilitleri Kaldır
          </Button>
          <Button
            size="sm"
            variant="destructive-ghost"
            disabled={off}
            onClick={() => {
              const name = sectionName(directory.directory, sectionKey);
              const partners = [...new Set(section.plan.flatMap((i) => sharedLessonOf(model, sectionKey, i)?.members.map((m) => m.sectionKey) ?? []))].filter((k) => k !== sectionKey);
              void confirm({
                title: 'Şubenin programı temizlensin mi?',
                message:
                  `${name} şubesinin kilitli olmayan bütün dersleri programdan kaldırılır (plan değişmez).` +
                  (partners.length > 0 ? ` Ortak dersler ${joinList(partners.map((k) => sectionName(directory.directory, k)))} şubesinden de kaldırılır (bir şubede kilitliyse hiçbirinden kaldırılmaz).` : ''),
                confirmLabel: 'Programı Temizle',
                tone: 'destructive',
              }).then((yes) => yes && builder.change(clearSectionSchedule(model, sectionKey)));
            }}
          >
            Programı Temizle
          </Button>
        </div>
        <div className="flex gap-3">
          <div className="min-w-0 flex-1 overflow-x-auto">
            <table ref={grid} className="tt-week w-full" role="grid" aria-label="Şube programı">
              <thead>
                <tr>
                  <th />
                  {periods.map((p) => (
                    <th key={p} className={cn(p >= count && 'text-destructive')}>
                      {`${p + 1}. Ders`}
                      <span className="tt-muted block">{p >= count ? 'tanımsız saat' : hours[p] ? `${hours[p].startTime}–${hours[p].endTime}` : ''}</span>
                    </th>
                  ))}
                </tr>
              </thead>
              <tbody>
                {shape.days.map((day) => (
                  <tr key={day}>
                    <th className={cn(!workDays.includes(day) && 'text-destructive')}>
                      {dayName(day)}
                      {!workDays.includes(day) && <span className="tt-muted block">çalışılmayan gün</span>}
                    </th>
                    {periods.map((period) => (
                      <Slot
                        key={period}
                        model={model}
                        directory={directory}
                        sectionKey={sectionKey}
                        day={day}
                        period={period}
                        selected={selected?.day === day && selected.period === period}
                        highlighted={highlighted.has(`${day}:${period}`)}
                        issues={issuesBySlot.get(`${day}:${period}`) ?? []}
                        target={dragged?.targets.get(slotId(day, period))}
                        changing={changing.has(`${day}:${period}`)}
                        dragging={dragged !== null}
                        canDrag={!off}
                        outside={!workDays.includes(day) || period >= count}
                        onSelect={() => setSelected({ day, period })}
                        onKey={(e) => (dragged ? undefined : onKey(e, day, period))}
                      />
                    ))}
                  </tr>
                ))}
              </tbody>
            </table>
          </div>
          <div className="flex w-64 shrink-0 flex-col gap-3">
            {at && <SidePanel builder={builder} model={model} directory={directory} at={at} apply={apply} />}
            <Tray model={model} directory={directory} sectionKey={sectionKey} selected={at} canDrag={!off} draggingCell={dragged?.source.kind === 'cell'} onPlace={placeFromTray} />
          </div>
        </div>
      </div>
      <DragOverlay dropAnimation={null}>
        {dragged && card && (
          <div role="status" aria-label="Sürüklenen ders" className={cn('w-56 rounded-md border bg-background p-2 text-xs shadow-lg', subjectColour(dragged.source.cell.subject))}>
            <strong className="block">{dragged.source.cell.subject || 'Adsız ders'}</strong>
            <span className={cn('block', card.ok ? 'text-emerald-800' : 'text-destructive')}>{over === TRAY && dragged.source.kind === 'cell' ? 'Dersi programdan kaldırmak için buraya bırakın.' : card.text}</span>
          </div>
        )}
      </DragOverlay>
    </DndContext>
  );
}
