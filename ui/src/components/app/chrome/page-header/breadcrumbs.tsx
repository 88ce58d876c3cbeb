import { ChevronRight } from 'lucide-react';
import { Link } from 'react-router-dom';
import { cn } from '@/components/ui/cn';
import type { Crumb } from './page-title';

/** The trail to the current page; a lone crumb stays for screen readers only. */
export function Breadcrumbs({ crumbs, className }: { crumbs: readonly Crumb[]; className?: string }) {
  if (crumbs.length === 0) return null;
  return (
    <nav aria-label="Sayfa yolu" className={cn(crumbs.length === 1 && 'sr-only', className)}>
      <ol className="flex flex-wrap items-center gap-1 text-xs text-muted-foreground">
        {crumbs.map((crumb, index) => {
          const last = index === crumbs.length - 1;
          return (
            <li key={`${index}-${crumb.title}`} className="flex items-center gap-1">
              {crumb.path && !last ? (
                <Link to={crumb.path} className="rounded-sm hover:text-foreground hover:underline focus-visible:ring-2 focus-visible:ring-ring focus-visible:outline-none">
                  {crumb.title}
                </Link>
              ) : (
                <span aria-current={last ? 'page' : undefined} className={cn(last && 'text-foreground/80')}>
                  {crumb.title}
                </span>
              )}
              {!last && <ChevronRight aria-hidden className="size-3 opacity-60" />}
            </li>
          );
        })}
      </ol>
    </nav>
  );
}
