import { ArrowLeft } from 'lucide-react';
import { useEffect, useMemo, type ReactNode } from 'react';
import { Link, useLocation } from 'react-router-dom';
import { Button } from '@/components/ui/button';
import { cn } from '@/components/ui/cn';
import { Spinner } from '@/components/ui/spinner';
import { useActiveMatch } from '@/layouts/menu/menu-context';
import { useCurrentRoute } from '@/lib/routing';
import { headingStore } from '../chrome-store';
import { HelpVideoButton } from '../help-videos/help-video-dialog';
import { videoForPath } from '../help-videos/help-videos';
import { useHelpVideos } from '../help-videos/use-help-videos';
import { Breadcrumbs } from './breadcrumbs';
import { documentTitleOf, resolveCrumbs, resolveTitle, type Crumb } from './page-title';

export interface PageHeaderProps {
  /** Falls back to the route's title, then to the active menu entry's. */
  title?: string;
  /** Rich replacement of the visible title; the text title still names the document. */
  titleNode?: ReactNode;
  description?: ReactNode;
  actions?: ReactNode;
  tabs?: ReactNode;
  /** Crumbs after the menu trail (a detail page under a list, say). */
  trail?: readonly Crumb[];
  /** Replaces the computed crumbs altogether. */
  breadcrumbs?: readonly Crumb[];
  loading?: boolean;
  /** Path of a "Geri" button before the title. */
  back?: string;
  /** Keeps the title for assistive technology only. */
  hidden?: boolean;
}

/** The page's title, crumbs and actions; also names the document and offers the page's help video. */
export function PageHeader({ title, titleNode, description, actions, tabs, trail, breadcrumbs, loading, back, hidden }: PageHeaderProps) {
  const route = useCurrentRoute();
  const active = useActiveMatch();
  const { pathname } = useLocation();
  const catalogue = useHelpVideos();
  const resolved = resolveTitle(title, route?.title, active?.leaf.title);
  const crumbs = useMemo(() => resolveCrumbs(active, trail, breadcrumbs), [active, trail, breadcrumbs]);
  const video = useMemo(() => videoForPath(catalogue.videos, pathname), [catalogue, pathname]);

  useEffect(() => {
    if (!resolved) console.warn(`PageHeader: ${pathname} için başlık yok.`);
    document.title = documentTitleOf(resolved);
    headingStore.set({ title: resolved, crumbs });
  }, [resolved, crumbs, pathname]);

  const fullscreen = route?.chrome === 'fullscreen';
  return (
    <header className={cn('flex flex-col gap-3', fullscreen ? 'border-b border-border px-6 py-4' : 'mb-5')} data-page-header="">
      <Breadcrumbs crumbs={crumbs} />
      <div className="flex flex-wrap items-start justify-between gap-3">
        <div className={cn('flex min-w-0 items-start gap-3', hidden && 'sr-only')}>
          {back && (
            <Button variant="outline" size="sm" asChild>
              <Link to={back}>
                <ArrowLeft aria-hidden />
                Geri
              </Link>
            </Button>
          )}
          <div className="min-w-0">
            <h1 className="m-0 flex items-center gap-2 text-xl font-semibold tracking-tight text-foreground">
              {titleNode ?? resolved}
              {loading && <Spinner label="Yükleniyor" />}
            </h1>
            {description && <div className="mt-1 text-sm text-muted-foreground">{description}</div>}
          </div>
        </div>
        {(video || actions) && (
          <div className="flex flex-wrap items-center gap-2">
            {video && <HelpVideoButton video={video} baseUrl={catalogue.baseUrl} />}
            {actions}
          </div>
        )}
      </div>
      {tabs && <div>{tabs}</div>}
    </header>
  );
}
