import { Inbox, TriangleAlert } from 'lucide-react';
import type { ReactNode } from 'react';
import { Button } from '@/components/ui/button';
import { Skeleton } from '@/components/ui/skeleton';
import type { EmptyState } from './types';

// A placeholder row's height: two paddings of 12 px, a 16 px bar and the border.
const SKELETON_ROW_PX = 41;

/** Placeholder rows for a page of `pageSize`, but never more than a viewport of `viewportPx` can show. */
export const skeletonRowCount = (pageSize: number, viewportPx: number) =>
  Math.max(1, Math.min(Number.isFinite(pageSize) && pageSize > 0 ? pageSize : 10, Math.ceil(viewportPx / SKELETON_ROW_PX)));

export function SkeletonRows({ pageSize, columns }: { pageSize: number; columns: number }) {
  const rows = skeletonRowCount(pageSize, typeof window === 'undefined' ? 800 : window.innerHeight);
  return (
    <>
      {Array.from({ length: rows }, (_, row) => (
        <tr key={row} className="border-b border-border last:border-0">
          {Array.from({ length: columns }, (_, column) => (
            <td key={column} className="px-3 py-3">
              <Skeleton className="h-4 w-3/4" />
            </td>
          ))}
        </tr>
      ))}
    </>
  );
}

function Placeholder({ columns, icon, children }: { columns: number; icon: ReactNode; children: ReactNode }) {
  return (
    <tr>
      <td colSpan={columns} className="px-4 py-12">
        <div className="flex flex-col items-center gap-3 text-center text-muted-foreground [&>svg]:size-8">
          {icon}
          {children}
        </div>
      </td>
    </tr>
  );
}

export function ErrorRow({ columns, onRetry }: { columns: number; onRetry?: () => void }) {
  return (
    <Placeholder columns={columns} icon={<TriangleAlert className="text-destructive" />}>
      <p className="m-0 text-foreground">Bir şeyler ters gitti.</p>
      {onRetry && (
        <Button variant="outline" size="sm" onClick={onRetry}>
          Tekrar Dene
        </Button>
      )}
    </Placeholder>
  );
}

export function EmptyRow({ columns, empty }: { columns: number; empty?: EmptyState }) {
  return (
    <Placeholder columns={columns} icon={empty?.icon ?? <Inbox />}>
      <p className="m-0">{empty?.message ?? 'Herhangi bir sonuç bulunamadı.'}</p>
      {empty?.action}
    </Placeholder>
  );
}
