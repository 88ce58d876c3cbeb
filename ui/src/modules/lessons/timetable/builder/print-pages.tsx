import type { ReactNode } from 'react';
import { WeekTable } from './week-table';
import { SignatureBlock, SignaturesRow } from '@/components/app/print-kit';
import { cellTeachers } from '../derived';
import { findSection } from '../grid';
import { itemName, roomName, teacherName } from '../text';
import type { LessonCell, TimetableDirectory, TimetableModel } from '../types';
import { belongingItem, itemRooms } from '../derived';
import { boardShape, roomWeek, slotOf, teacherWeek, weekTotal, type SlotLesson, type WeekOf } from './print-data';
import './timetable-print.css';

export interface PrintContext {
  readonly model: TimetableModel;
  readonly directory: TimetableDirectory;
  readonly schoolYear: string;
  readonly companyName: string;
  /** Today in the short format. */
  readonly today: string;
}

function PageHead({ context, title }: { context: PrintContext; title: string }) {
  const head = [context.schoolYear && `${context.schoolYear} EĞİTİM - ÖĞRETİM YILI`, context.companyName].filter(Boolean).join(' ');
  return (
    <>
      <div className="tt-page-head">
        <span>{head.toLocaleUpperCase('tr-TR')}</span>
        <span>{context.today}</span>
      </div>
      <h1 className="tt-page-title">{title}</h1>
    </>
  );
}

const parts = (cell: LessonCell) => (cell.groups && cell.groups.length >= 2 ? cell.groups : [{ subject: cell.subject, teacherId: cell.teacherId }]);

export function BranchPage({ context, sectionKey, name }: { context: PrintContext; sectionKey: string; name: string }) {
  const { model, directory } = context;
  const section = findSection(model, sectionKey);
  if (!section) return null;
  const shape = boardShape(model, [section]);
  return (
    <section className="tt-page" data-print-page="branch">
      <PageHead context={context} title={`${name} Sınıfı Haftalık Ders Programı`} />
      <div className="tt-page-body">
        <WeekTable
          model={model}
          shape={shape}
          cell={(day, period) => {
            const cell = section.grid[day]?.[period];
            if (!cell) return null;
            const item = belongingItem(section.plan, cell);
            const rooms = item ? itemRooms(item).map((r) => roomName(model, r)) : [];
            return (
              <>
                {parts(cell).map((part, i) => (
                  <span key={i}>
                    <span className="tt-subject">{part.subject}</span>
                    {part.teacherId && <span className="tt-muted">{teacherName(directory, part.teacherId)}</span>}
                  </span>
                ))}
                {rooms.length > 0 && <span className="tt-muted">{rooms.join(', ')}</span>}
              </>
            );
          }}
        />
        <table className="tt-lessons">
          <thead>
            <tr>
              <th>Dersler</th>
              <th>Saat</th>
            </tr>
          </thead>
          <tbody>
            {section.plan.map((item) => (
              <tr key={item.id}>
                <td>
                  {(item.groups && item.groups.length >= 2 ? item.groups : [item]).map((part, i) => (
                    <span key={i} style={{ display: 'block' }}>
                      {`${part.subject.trim() || itemName(item)}${part.teacherId ? ` (${teacherName(directory, part.teacherId)})` : ''}`}
                    </span>
                  ))}
                </td>
                <td>{item.weeklyHours}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      <SignaturesRow stamp={false}>
        {['Sınıf Öğretmeni', 'Müdür Yardımcısı', 'Okul Müdürü'].map((label) => (
          <SignatureBlock key={label} label={label}>
            İmza
          </SignatureBlock>
        ))}
      </SignaturesRow>
    </section>
  );
}

function WeekPage({ context, title, week, total, line }: { context: PrintContext; title: string; week: WeekOf; total: string; line: (lesson: SlotLesson) => ReactNode }) {
  return (
    <section className="tt-page" data-print-page="">
      <PageHead context={context} title={title} />
      <WeekTable model={context.model} shape={boardShape(context.model)} cell={(day, period) => week.get(slotOf(day, period))?.map((lesson, i) => <span key={i}>{line(lesson)}</span>)} />
      <p className="tt-total">{total}</p>
    </section>
  );
}

export function TeacherPage({ context, teacherId, branchName }: { context: PrintContext; teacherId: string; branchName: (key: string) => string }) {
  const week = teacherWeek(context.model, teacherId);
  return (
    <WeekPage
      context={context}
      title={`${teacherName(context.directory, teacherId)} Haftalık Ders Programı`}
      week={week}
      total={`Haftalık toplam: ${weekTotal(week)} ders saati`}
      line={(lesson) => (
        <>
          <span className="tt-subject">{lesson.sectionKeys.map(branchName).join(' + ')}</span>
          <span className="tt-muted">{lesson.cell.subject}</span>
          {lesson.roomIds.length > 0 && <span className="tt-muted">{lesson.roomIds.map((r) => roomName(context.model, r)).join(', ')}</span>}
        </>
      )}
    />
  );
}

export function RoomPage({ context, roomId, branchName }: { context: PrintContext; roomId: string; branchName: (key: string) => string }) {
  const week = roomWeek(context.model, roomId);
  return (
    <WeekPage
      context={context}
      title={`${roomName(context.model, roomId)} Haftalık Derslik Programı`}
      week={week}
      total={`Haftalık toplam: ${weekTotal(week)} ders saati dolu`}
      line={(lesson) => (
        <>
          <span className="tt-subject">{lesson.sectionKeys.map(branchName).join(' + ')}</span>
          <span className="tt-muted">{lesson.cell.subject}</span>
          <span className="tt-muted">{cellTeachers(lesson.cell).map((t) => teacherName(context.directory, t)).join(', ')}</span>
        </>
      )}
    />
  );
}
