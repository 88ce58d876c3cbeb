// "4. Program": generation, the four views and the issues.
import { ChevronLeft, ChevronRight } from 'lucide-react';
import { useEffect, useState } from 'react';
import { Button } from '@/components/ui/button';
import { cn } from '@/components/ui/cn';
import { findSection } from '../../grid';
import type { TimetableModel } from '../../types';
import { Choice } from '../choice';
import type { Builder, FocusRequest } from '../use-builder';
import type { Directory } from '../use-directory';
import { BranchBoard } from './board';
import { GenerationPanel } from './generation-panel';
import { IssuesPanel } from './issues-panel';
import { useGeneration } from './use-generation';
import { Overview, RoomView, TeacherView } from './week-views';

type View = NonNullable<FocusRequest['view']>;

interface Props {
  readonly builder: Builder;
  readonly model: TimetableModel;
  readonly directory: Directory;
}

function BranchView({ builder, model, directory }: Props) {
  const entries = directory.entries;
  const key = builder.screen.branch ?? model.sections.find((s) => s.plan.length > 0)?.key ?? entries[0]?.key ?? null;
  const index = entries.findIndex((e) => e.key === key);
  const entry = entries[index];
  const section = key ? findSection(model, key) : undefined;
  const go = (i: number) => entries[i] && builder.patch({ branch: entries[i]!.key });
  const hasLessons = section?.grid.some((row) => row.some(Boolean)) ?? false;
  return (
    <div className="flex flex-col gap-3 text-sm">
      <div className="flex flex-wrap items-center gap-2">
        <Button size="icon-sm" variant="outline" aria-label="Önceki şube" disabled={index <= 0} onClick={() => go(index - 1)}>
          <ChevronLeft aria-hidden />
        </Button>
        <Choice label="Şube" value={key} options={entries.map((e) => ({ key: e.key, name: e.inModel ? e.name : `${e.name} (plan yok)` }))} onChange={(branch) => builder.patch({ branch })} />
        <Button size="icon-sm" variant="outline" aria-label="Sonraki şube" disabled={index < 0 || index >= entries.length - 1} onClick={() => go(index + 1)}>
          <ChevronRight aria-hidden />
        </Button>
      </div>
      {key && section && (section.plan.length > 0 || hasLessons) ? (
        <BranchBoard key={key} builder={builder} model={model} directory={directory} sectionKey={key} />
      ) : (
        entry && (
          <p>
            {`${entry.name} şubesinin ders planı henüz girilmedi. `}
            <button type="button" className="cursor-pointer text-primary underline" onClick={() => builder.goTo({ step: 'plan', branch: entry.key })}>
              Ders Planına Git
            </button>
          </p>
        )
      )}
    </div>
  );
}

export function ScheduleStep({ builder, model, directory }: Props) {
  const generation = useGeneration(builder, model, directory);
  const focus = builder.screen.focus;
  const [view, setView] = useState<View>(focus?.step === 'schedule' && focus.view && focus.view !== 'issues' ? focus.view : 'branch');
  useEffect(() => {
    if (focus?.step === 'schedule' && focus.view && focus.view !== 'issues') setView(focus.view);
  }, [focus]);
  const views: { key: View; label: string }[] = [
    { key: 'branch', label: 'Şube görünümü' },
    { key: 'teacher', label: 'Öğretmen görünümü' },
    ...(model.settings.rooms.length > 0 ? [{ key: 'room' as const, label: 'Derslik görünümü' }] : []),
    { key: 'overview', label: 'Genel bakış' },
  ];
  const shown = views.some((v) => v.key === view) ? view : 'branch';
  const branchKey = builder.screen.branch ?? model.sections.find((s) => s.plan.length > 0)?.key ?? null;
  const branchEntry = directory.entries.find((e) => e.key === branchKey);
  return (
    <div className="flex flex-col gap-4">
      <GenerationPanel builder={builder} model={model} directory={directory} generation={generation} />
      <div role="tablist" aria-label="Program görünümleri" className="flex flex-wrap gap-1">
        {views.map((v) => (
          <button
            key={v.key}
            type="button"
            role="tab"
            aria-selected={shown === v.key}
            className={cn('cursor-pointer rounded-md border px-3 py-1 text-sm', shown === v.key ? 'bg-primary text-primary-foreground' : 'hover:bg-accent')}
            onClick={() => setView(v.key)}
          >
            {v.label}
          </button>
        ))}
      </div>
      {shown === 'branch' && <BranchView builder={builder} model={model} directory={directory} />}
      {shown === 'teacher' && <TeacherView builder={builder} model={model} directory={directory} />}
      {shown === 'room' && <RoomView builder={builder} model={model} directory={directory} />}
      {shown === 'overview' && <Overview builder={builder} model={model} directory={directory} />}
      <IssuesPanel builder={builder} directory={directory} branch={shown === 'branch' && branchEntry ? { key: branchEntry.key, name: branchEntry.name } : null} />
    </div>
  );
}
