// What the schedule step shows in this frame: the selected branch's week and the issues, read-only.
import { cn } from '@/components/ui/cn';
import { findSection } from '../grid';
import { teacherName } from '../text';
import type { TimetableModel } from '../types';
import { Choice } from './choice';
import { boardShape } from './print-data';
import { subjectColour } from './subject-colour';
import { WeekTable } from './week-table';
import type { Builder } from './use-builder';
import type { Directory } from './use-directory';

/** The selected branch's week with subject colours, and the issues of the schedule check. */
export function ScheduleView({ builder, model, directory }: { builder: Builder; model: TimetableModel; directory: Directory }) {
  const { screen, patch } = builder;
  const options = directory.entries.map((e) => ({ key: e.key, name: e.inModel ? e.name : `${e.name} (plan yok)` }));
  const key = screen.branch ?? model.sections.find((s) => s.plan.length > 0)?.key ?? options[0]?.key ?? null;
  const section = key ? findSection(model, key) : undefined;
  const shape = boardShape(model, section ? [section] : []);
  const issues = directory.checks.schedule;
  return (
    <div className="flex flex-col gap-4 text-sm">
      <Choice label="Şube" value={key} options={options} onChange={(branch) => patch({ branch })} />
      {section && (
        <WeekTable
          model={model}
          shape={shape}
          label="Şube programı"
          cellClassName={(day, p) => {
            const cell = section.grid[day]?.[p];
            return cell ? subjectColour(cell.subject) : undefined;
          }}
          cell={(day, p) => {
            const cell = section.grid[day]?.[p];
            if (!cell) return null;
            return (
              <>
                <span className="tt-subject">{cell.subject || 'Adsız ders'}</span>
                <span className="tt-muted">{cell.teacherId ? teacherName(directory.directory, cell.teacherId) : 'Öğretmensiz'}</span>
              </>
            );
          }}
        />
      )}
      <section aria-label="Sorunlar" className="flex flex-col gap-1">
        <h4 className="font-medium">Sorunlar</h4>
        {issues === null ? (
          <p>Öğretmen listesi yüklenmeden denetim yapılamaz.</p>
        ) : issues.length === 0 ? (
          <p>Sorun bulunmadı.</p>
        ) : (
          <ul className="flex flex-col gap-1">
            {issues.slice(0, 60).map((issue, i) => (
              <li key={i} className={cn(issue.severity === 'error' ? 'text-destructive' : 'text-amber-700')}>
                {issue.message}
              </li>
            ))}
          </ul>
        )}
      </section>
    </div>
  );
}
