import { CirclePlay, Clock } from 'lucide-react';
import { useMemo } from 'react';
import { useSearchParams } from 'react-router-dom';
import { Badge } from '@/components/ui/badge';
import { focusRing, cn } from '@/components/ui/cn';
import { PageHeader } from '../page-header/page-header';
import { HelpVideoDialog } from './help-video-dialog';
import { formatDuration, type HelpVideo } from './help-videos';
import { useHelpVideos } from './use-help-videos';

/** Ready videos grouped by category, each category in catalogue order. */
function byCategory(videos: readonly HelpVideo[]): [string, HelpVideo[]][] {
  const groups = new Map<string, HelpVideo[]>();
  for (const video of [...videos].sort((a, b) => a.order - b.order)) {
    const list = groups.get(video.category) ?? [];
    list.push(video);
    groups.set(video.category, list);
  }
  return [...groups];
}

/** "Yardım Videoları": the library; `?video=<slug>` opens one video. */
export default function HelpVideosPage() {
  const catalogue = useHelpVideos();
  const [params, setParams] = useSearchParams();
  const groups = useMemo(() => byCategory(catalogue.videos), [catalogue]);
  const open = catalogue.videos.find((video) => video.slug === params.get('video')) ?? null;
  const show = (slug: string | null) => setParams(slug ? { video: slug } : {}, { replace: true });

  return (
    <>
      <PageHeader title="Yardım Videoları" description="Panelin bölümlerini kısa videolarla öğrenin." />
      {groups.length === 0 && <p className="text-sm text-muted-foreground">Henüz yardım videosu bulunmuyor.</p>}
      <div className="flex flex-col gap-8">
        {groups.map(([category, videos]) => (
          <section key={category} aria-label={category}>
            <h2 className="m-0 mb-3 text-sm font-semibold">{category}</h2>
            <ul className="m-0 grid list-none grid-cols-[repeat(auto-fill,minmax(240px,1fr))] gap-3 p-0">
              {videos.map((video) => (
                <li key={video.slug}>
                  <button
                    type="button"
                    onClick={() => show(video.slug)}
                    className={cn('flex h-full w-full cursor-pointer flex-col gap-2 rounded-lg border border-border bg-background p-4 text-left transition-colors hover:border-primary/40 hover:bg-accent/50', focusRing)}
                  >
                    <span className="flex items-center gap-2 text-sm font-medium">
                      <CirclePlay aria-hidden className="size-4 shrink-0 text-primary" />
                      {video.title}
                    </span>
                    <span className="line-clamp-2 text-xs text-muted-foreground">{video.summary}</span>
                    <Badge className="mt-auto gap-1 self-start">
                      <Clock aria-hidden className="size-3" />
                      {formatDuration(video.durationSeconds)}
                    </Badge>
                  </button>
                </li>
              ))}
            </ul>
          </section>
        ))}
      </div>
      {open && (
        <HelpVideoDialog video={open} baseUrl={catalogue.baseUrl} open library={false} onOpenChange={(next) => !next && show(null)} />
      )}
    </>
  );
}
