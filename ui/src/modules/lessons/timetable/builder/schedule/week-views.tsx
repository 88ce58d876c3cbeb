// The teacher's, the room's and the whole school's weeks; a click opens the branch board on the cells.
import { cn } from '@/components/ui/cn';
import { findSection, periodCount } from '../../grid';
import { isUnavailable } from '../../loads';
import { roomLoads, sectionStatus, teacherLoads } from '../../stats';
import { roomName, sectionName, teacherName } from '../../text';
import type { TimetableModel } from '../../types';
import { Choice } from '../choice';
import { boardShape, roomWeek, slotOf, teacherWeek, type SlotLesson, type WeekOf } from '../print-data';
import { subjectColour } from '../subject-colour';
import type { Builder } from '../use-builder';
import type { Directory } from '../use-directory';
import { WeekTable } from '../week-table';

interface Props {
  readonly builder: Builder;
  readonly model: TimetableModel;
  readonly directory: Directory;
}

function openLesson(builder: Builder, lesson: SlotLesson, day: number, period: number) {
  builder.goTo({ step: 'schedule', view: 'branch', branch: lesson.sectionKeys[0], cells: lesson.sectionKeys.map((sectionKey) => ({ sectionKey, day, period })) });
}

/** A week of lessons per slot; two or more lessons at one slot are framed red (a clash). */
function LessonWeek({ builder, model, directory, week, label, line, hatched }: Props & { week: WeekOf; label: string; line: (l: SlotLesson) => string; hatched?: (day: number, period: number) => boolean }) {
  return (
    <WeekTable
      model={model}
      shape={boardShape(model, [])}
      label={label}
      cellClassName={(day, period) => {
        const lessons = week.get(slotOf(day, period)) ?? [];
        return cn(lessons[0] && subjectColour(lessons[0].cell.subject), lessons.length > 1 && 'outline outline-2 -outline-offset-2 outline-destructive', hatched?.(day, period) && 'tt-hatched');
      }}
      cell={(day, period) =>
        (week.get(slotOf(day, period)) ?? []).map((lesson, i) => (
          <button key={i} type="button" className="block w-full cursor-pointer text-left" onClick={() => openLesson(builder, lesson, day, period)}>
            <span className="tt-subject block">{lesson.sectionKeys.map((k) => sectionName(directory.directory, k)).join(' + ')}</span>
            <span className="block">{lesson.cell.subject || 'Adsız ders'}</span>
            <span className="tt-muted block">{line(lesson)}</span>
          </button>
        ))
      }
    />
  );
}

export function TeacherView({ builder, model, directory }: Props) {
  const loads = teacherLoads(model);
  const ids = [...directory.teachers.map((t) => t.id), ...loads.map((l) => l.teacherId).filter((id) => !directory.teachers.some((t) => t.id === id))];
  const selected = builder.screen.teacher && ids.includes(builder.screen.teacher) ? builder.screen.teacher : (ids[0] ?? null);
  if (!selected) return <p className="text-sm">Kayıtlı öğretmen yok</p>;
  const load = loads.find((l) => l.teacherId === selected);
  return (
    <div className="flex flex-col gap-2 text-sm">
      <Choice label="Öğretmen" value={selected} options={ids.map((id) => ({ key: id, name: teacherName(directory.directory, id) }))} onChange={(teacher) => builder.patch({ teacher })} />
      <p>{`Programda ${load?.assigned ?? 0} saat · planlanan ${load?.planned ?? 0} saat · sınır ${load?.weeklyLimit ?? '—'}`}</p>
      <LessonWeek
        builder={builder}
        model={model}
        directory={directory}
        week={teacherWeek(model, selected)}
        label="Öğretmen programı"
        line={(l) => l.roomIds.map((r) => roomName(model, r)).join(', ')}
        hatched={(day, period) => isUnavailable(model, selected, day, period)}
      />
      <p className="text-xs text-muted-foreground">
        Taralı hücreler öğretmenin uygun olmadığı saatlerdir. Kırmızı çerçeve aynı saatte birden çok ders (çakışma) demektir; ortak ders birden çok şubeyle tek derstir, çakışma sayılmaz. Düzenlemek için derse tıklayın.
      </p>
    </div>
  );
}

export function RoomView({ builder, model, directory }: Props) {
  const rooms = model.settings.rooms;
  const focusRoom = builder.screen.focus?.room;
  if (rooms.length === 0) return <p className="text-sm">Tanımlı derslik yok. Derslikleri Genel Ayarlar adımında ekleyebilirsiniz.</p>;
  const selected = rooms.some((r) => r.id === focusRoom) ? focusRoom! : rooms[0]!.id;
  const load = roomLoads(model).find((l) => l.roomId === selected);
  return (
    <div className="flex flex-col gap-2 text-sm">
      <Choice label="Derslik" value={selected} options={rooms.map((r) => ({ key: r.id, name: r.name }))} onChange={(room) => room && builder.goTo({ step: 'schedule', view: 'room', room })} />
      <p>{`Programda ${load?.assigned ?? 0} saat · planlanan ${load?.planned ?? 0} saat · haftalık kapasite ${load?.capacity ?? 0}`}</p>
      <LessonWeek
        builder={builder}
        model={model}
        directory={directory}
        week={roomWeek(model, selected)}
        label="Derslik programı"
        line={(l) => [...new Set([l.cell.teacherId, ...(l.cell.groups ?? []).map((g) => g.teacherId)].filter(Boolean))].map((t) => teacherName(directory.directory, t)).join(', ')}
      />
      <p className="text-xs text-muted-foreground">
        Kırmızı çerçeve aynı saatte dersliğe birden çok ders konduğunu gösterir. Planda olmayan derslerin dersliği yoktur, burada görünmez. Düzenlemek için derse tıklayın.
      </p>
    </div>
  );
}

/** A small grid per branch with a plan or lessons; a name opens its board. */
export function Overview({ builder, model, directory }: Props) {
  const errorCells = new Set((directory.checks.schedule ?? []).filter((i) => i.severity === 'error').flatMap((i) => i.cells.map((c) => `${c.sectionKey}:${c.day}:${c.period}`)));
  const shown = directory.entries.filter((e) => {
    const s = findSection(model, e.key);
    return s && (s.plan.length > 0 || s.grid.some((row) => row.some(Boolean)));
  });
  const shape = boardShape(model, []);
  const periods = Array.from({ length: periodCount(model) }, (_, p) => p);
  return (
    <ul className="grid grid-cols-[repeat(auto-fill,minmax(16rem,1fr))] gap-3 text-xs" aria-label="Genel bakış">
      {shown.map((entry) => {
        const section = findSection(model, entry.key)!;
        const status = sectionStatus(model, entry.key);
        return (
          <li key={entry.key} className="flex flex-col gap-1 rounded-md border p-2">
            <div className="flex justify-between gap-2">
              <button type="button" className="cursor-pointer font-medium text-primary underline" onClick={() => builder.goTo({ step: 'schedule', view: 'branch', branch: entry.key })}>
                {entry.name}
              </button>
              <span className={cn(status.complete ? 'text-emerald-700' : 'text-muted-foreground')}>{`${status.placedTotal} / ${status.targetTotal} saat`}</span>
            </div>
            <table className="border-collapse">
              <tbody>
                {shape.days.map((day) => (
                  <tr key={day}>
                    {periods.map((period) => {
                      const cell = section.grid[day]?.[period];
                      return (
                        <td
                          key={period}
                          className={cn('h-4 w-7 border text-center', cell && subjectColour(cell.subject), errorCells.has(`${entry.key}:${day}:${period}`) && 'outline outline-2 -outline-offset-2 outline-destructive')}
                        >
                          {cell ? (cell.subject || 'Adsız').slice(0, 3) : ''}
                        </td>
                      );
                    })}
                  </tr>
                ))}
              </tbody>
            </table>
          </li>
        );
      })}
    </ul>
  );
}
