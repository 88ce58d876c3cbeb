import { keepPreviousData, useQuery } from '@tanstack/react-query';
import { FileText, GraduationCap, Landmark, PlayCircle, Search, UserRound } from 'lucide-react';
import { useEffect, useMemo, useState, type ReactNode } from 'react';
import { useNavigate } from 'react-router-dom';
import { cn } from '@/components/ui/cn';
import { Dialog, DialogContent, DialogTitle } from '@/components/ui/dialog';
import { Spinner } from '@/components/ui/spinner';
import { useAppMenu } from '@/layouts/menu/menu-context';
import { HELP_VIDEOS_PATH } from '@/layouts/menu/menu-tree';
import { chromeApi, chromeKeys, SILENT } from '@/components/app/chrome/chrome-api';
import { panelsStore, usePanels } from '../chrome-store';
import { formatDuration } from '../help-videos/help-videos';
import { useHelpVideos } from '../help-videos/use-help-videos';
import { useChromeIds } from '../use-chrome-data';
import { menuPages, MIN_QUERY_LENGTH, searchPages, searchVideos, studentLine } from './local-search';
import { useDebounced } from './use-debounced';

const DEBOUNCE_MS = 350;

interface Hit {
  key: string;
  title: string;
  line?: string;
  icon: ReactNode;
  /** Absent: shown only, not clickable. */
  to?: string;
}

function Group({ title, hits, onOpen }: { title: string; hits: Hit[]; onOpen: (to: string) => void }) {
  if (hits.length === 0) return null;
  return (
    <section aria-label={title} className="py-1.5">
      <h3 className="m-0 px-3 pb-1 text-[11px] font-semibold tracking-wider text-muted-foreground uppercase">{title}</h3>
      <ul className="m-0 list-none p-0">
        {hits.map((hit) => {
          const body = (
            <>
              <span className="flex size-7 shrink-0 items-center justify-center rounded-md bg-muted text-muted-foreground [&_svg]:size-4">{hit.icon}</span>
              <span className="flex min-w-0 flex-col">
                <span className="truncate text-sm">{hit.title}</span>
                {hit.line && <span className="truncate text-xs text-muted-foreground">{hit.line}</span>}
              </span>
            </>
          );
          const row = 'flex w-full items-center gap-3 rounded-md px-3 py-1.5 text-left';
          return (
            <li key={hit.key}>
              {hit.to ? (
                <button
                  type="button"
                  className={cn(row, 'cursor-pointer outline-none hover:bg-accent focus-visible:bg-accent focus-visible:ring-2 focus-visible:ring-ring')}
                  onClick={() => onOpen(hit.to!)}
                  data-search-hit=""
                >
                  {body}
                </button>
              ) : (
                <div className={row}>{body}</div>
              )}
            </li>
          );
        })}
      </ul>
    </section>
  );
}

function SearchBody({ onOpen }: { onOpen: (to: string) => void }) {
  const ids = useChromeIds();
  const menu = useAppMenu();
  const { videos } = useHelpVideos();
  const pages = useMemo(() => menuPages(menu), [menu]);
  const [text, setText] = useState('');
  // Enter pressed while results are still on their way opens the first one once they are in.
  const [enterPending, setEnterPending] = useState(false);
  const trimmed = text.trim();
  const settled = useDebounced(trimmed, DEBOUNCE_MS);
  const enough = trimmed.length >= MIN_QUERY_LENGTH;
  const ask = enough && settled.length >= MIN_QUERY_LENGTH && ids !== null;
  const remote = useQuery({
    queryKey: chromeKeys.search(ids?.companyId ?? '', settled),
    queryFn: ({ signal }) => chromeApi.search(ids!.companyId, settled, signal),
    enabled: ask,
    placeholderData: keepPreviousData,
    meta: SILENT,
  });
  const pending = enough && (settled !== trimmed || remote.isFetching);
  const data = enough ? remote.data : undefined;

  const groups: { title: string; hits: Hit[] }[] = enough
    ? [
        {
          title: 'Öğrenciler',
          hits: (data?.students ?? []).map((student) => ({
            key: `s${student.id}`,
            title: student.name_lastname ?? '',
            line: studentLine(student),
            icon: <GraduationCap />,
            to: `/applications/registration/detail/${encodeURIComponent(String(student.id))}`,
          })),
        },
        {
          title: 'Kullanıcılar',
          hits: (data?.users ?? []).map((user) => ({
            key: `u${user.id}`,
            title: `${user.name ?? ''} ${user.surname ?? ''}`.trim(),
            line: user.email,
            icon: <UserRound />,
          })),
        },
        {
          title: 'Cari Hesaplar',
          hits: (data?.current_accounts ?? []).map((account) => ({
            key: `c${account.id}`,
            title: account.name ?? '',
            icon: <Landmark />,
            to: `/finance/current-accounts/lists/detail/${encodeURIComponent(String(account.id))}`,
          })),
        },
        {
          title: 'Sayfalar',
          hits: searchPages(pages, trimmed).map((page) => ({ key: page.path, title: page.title, line: page.hint || undefined, icon: <FileText />, to: page.path })),
        },
        {
          title: 'Yardım Videoları',
          hits: searchVideos(videos, trimmed).map((video) => ({
            key: video.slug,
            title: video.title,
            line: `Video • ${formatDuration(video.durationSeconds)}`,
            icon: <PlayCircle />,
            to: `${HELP_VIDEOS_PATH}?video=${encodeURIComponent(video.slug)}`,
          })),
        },
      ]
    : [];
  const found = groups.some((group) => group.hits.length > 0);
  const first = groups.flatMap((group) => group.hits).find((hit) => hit.to)?.to;

  useEffect(() => {
    if (!enterPending || pending) return;
    setEnterPending(false);
    if (first) onOpen(first);
  }, [enterPending, pending, first, onOpen]);

  // Arrow keys walk from the field through the clickable results and back; Enter in the field opens the first.
  const onKeyDown = (event: React.KeyboardEvent<HTMLDivElement>) => {
    if (event.key === 'Enter' && event.target instanceof HTMLInputElement && enough && !event.nativeEvent.isComposing) {
      event.preventDefault();
      setEnterPending(true);
      return;
    }
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    const stops = [...event.currentTarget.querySelectorAll<HTMLElement>('input, [data-search-hit]')];
    const at = stops.indexOf(document.activeElement as HTMLElement);
    const next = stops[at + (event.key === 'ArrowDown' ? 1 : -1)];
    if (!next) return;
    event.preventDefault();
    next.focus();
  };

  return (
    <div onKeyDown={onKeyDown}>
      <div className="flex items-center gap-2 border-b border-border px-3">
        <Search aria-hidden className="size-4 text-muted-foreground" />
        <input
          autoFocus
          value={text}
          onChange={(event) => {
            setText(event.target.value);
            setEnterPending(false);
          }}
          placeholder="Öğrenci, veli, personel ara..."
          aria-label="Genel arama"
          className="h-12 min-w-0 flex-1 bg-transparent text-sm outline-none placeholder:text-muted-foreground"
        />
        {pending && <Spinner label="Aranıyor" />}
        <kbd className="hidden rounded border border-border px-1.5 text-[10px] text-muted-foreground sm:inline">Esc</kbd>
      </div>
      <div className="max-h-[60vh] overflow-y-auto p-1.5" aria-live="polite">
        {!enough && <p className="m-0 px-3 py-6 text-center text-sm text-muted-foreground">Aramak için en az 2 karakter yazın.</p>}
        {groups.map((group) => (
          <Group key={group.title} title={group.title} hits={group.hits} onOpen={onOpen} />
        ))}
        {enough && !found && !pending && <p className="m-0 px-3 py-6 text-center text-sm text-muted-foreground">Sonuç bulunamadı.</p>}
      </div>
    </div>
  );
}

/** The global search dialog; its text starts empty at every opening. */
export function GlobalSearch() {
  const { search } = usePanels();
  const navigate = useNavigate();
  const close = () => panelsStore.set({ search: false });
  return (
    <Dialog open={search} onOpenChange={(open) => panelsStore.set({ search: open })}>
      <DialogContent size="md" hideClose className="top-[15vh] translate-y-0 overflow-hidden p-0" aria-describedby={undefined}>
        <DialogTitle className="sr-only">Genel arama</DialogTitle>
        {search && (
          <SearchBody
            onOpen={(to) => {
              close();
              navigate(to);
            }}
          />
        )}
      </DialogContent>
    </Dialog>
  );
}
