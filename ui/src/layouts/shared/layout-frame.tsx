import { useEffect, type ReactNode } from 'react';
import { Outlet } from 'react-router-dom';
import type { LayoutId } from '../catalogue';
import { useContentWidth } from '@/config/appearance-hooks';

/** What every layout shares: marks the body with its id and hosts the page at the chosen content width. */
export function LayoutFrame({ id, children }: { id: LayoutId; children?: ReactNode }) {
  const width = useContentWidth();
  useEffect(() => {
    document.body.dataset.layout = id;
    return () => {
      delete document.body.dataset.layout;
    };
  }, [id]);
  return (
    <main className="layout-content" data-width={width}>
      {children ?? <Outlet />}
    </main>
  );
}
