// "Sorunlar": the issues of both checks, each leading where it can be mended.
import { useState } from 'react';
import { Badge } from '@/components/ui/badge';
import { cn } from '@/components/ui/cn';
import type { Issue } from '../../types';
import type { Builder } from '../use-builder';
import type { Directory } from '../use-directory';
import { issueTag, issueTarget, type IssueSource } from './schedule-rules';

const SHOWN = 60;

/** Issues as buttons; a click goes to the issue's place (and `onGo` runs first, e.g. to close a dialog). */
export function IssueList({ issues, source, builder, onGo, limit }: { issues: readonly (Issue & { source?: IssueSource })[]; source?: IssueSource; builder: Builder; onGo?: () => void; limit?: number }) {
  const shown = limit === undefined ? issues : issues.slice(0, limit);
  return (
    <ul className="flex flex-col gap-1" aria-label="Sorun listesi">
      {shown.map((issue, i) => {
        const tag = issueTag(issue.code);
        return (
          <li key={i}>
            <button
              type="button"
              className={cn('flex w-full cursor-pointer items-start gap-2 rounded px-1 text-left hover:bg-accent', issue.severity === 'error' ? 'text-destructive' : 'text-amber-800')}
              onClick={() => {
                onGo?.();
                builder.goTo(issueTarget(issue, issue.source ?? source ?? 'schedule'));
              }}
            >
              <span>{issue.message}</span>
              {tag && <Badge>{tag}</Badge>}
            </button>
          </li>
        );
      })}
    </ul>
  );
}

export function IssuesPanel({ builder, directory, branch }: { builder: Builder; directory: Directory; branch: { key: string; name: string } | null }) {
  const [onlyBranch, setOnlyBranch] = useState(false);
  const [limit, setLimit] = useState(SHOWN);
  const { plan, schedule } = directory.checks;
  if (plan === null || schedule === null) {
    return (
      <section aria-label="Sorunlar" className="flex flex-col gap-1 text-sm">
        <h4 className="font-medium">Sorunlar</h4>
        <p>Öğretmen listesi yüklenmeden denetim yapılamaz.</p>
      </section>
    );
  }
  const all: (Issue & { source: IssueSource })[] = [...plan.map((i) => ({ ...i, source: 'plan' as const })), ...schedule.map((i) => ({ ...i, source: 'schedule' as const }))];
  const inBranch = (i: Issue) => i.sectionKey === branch?.key || i.cells.some((c) => c.sectionKey === branch?.key);
  const listed = onlyBranch && branch ? all.filter(inBranch) : all;
  const ordered = [...listed.filter((i) => i.severity === 'error'), ...listed.filter((i) => i.severity !== 'error')];
  const errors = ordered.filter((i) => i.severity === 'error').length;
  return (
    <section aria-label="Sorunlar" className="flex flex-col gap-2 text-sm">
      <div className="flex flex-wrap items-center gap-3">
        <h4 className="font-medium">Sorunlar</h4>
        <Badge tone="destructive">{`${errors} hata`}</Badge>
        <Badge>{`${ordered.length - errors} uyarı`}</Badge>
        {branch && (
          <label className="flex items-center gap-1">
            <input type="checkbox" checked={onlyBranch} onChange={(e) => setOnlyBranch(e.currentTarget.checked)} />
            {`Yalnız ${branch.name}`}
          </label>
        )}
      </div>
      {ordered.length === 0 ? (
        <p>Sorun bulunmadı.</p>
      ) : (
        <>
          <IssueList issues={ordered} builder={builder} limit={limit} />
          {ordered.length > limit && (
            <button type="button" className="cursor-pointer self-start text-primary underline" onClick={() => setLimit(ordered.length)}>
              {`${ordered.length - limit} sorun daha göster`}
            </button>
          )}
        </>
      )}
    </section>
  );
}
