import { QueryClientProvider } from '@tanstack/react-query';
import { useEffect, useMemo } from 'react';
import { createBrowserRouter, createHashRouter, RouterProvider } from 'react-router-dom';
import { Toaster } from 'sonner';
import { SessionGate } from '@/auth/session';
import { ConfirmDialog } from '@/components/app/dialogs/confirm-dialog';
import { PreviewDialog } from '@/components/app/preview-dialog';
import { runtimeConfig } from '@/config/env';
import { useTheme } from '@/config/appearance-hooks';
import { attachNavigator } from '@/lib/navigation';
import { queryClient } from '@/lib/query-client';
import { TOAST_DURATION_MS, TOAST_POSITION, TOAST_REGION_LABEL } from '@/lib/toast';
import { AppErrorBoundary } from '@/shell/error-boundary';
import { appRoutes } from './routes';

function useAppRouter() {
  const router = useMemo(() => {
    const routes = appRoutes();
    return runtimeConfig().routerMode === 'hash' ? createHashRouter(routes) : createBrowserRouter(routes);
  }, []);
  useEffect(
    () =>
      attachNavigator({
        navigate: (path, options) => void router.navigate(path, options),
        location: () => {
          const { pathname, search, hash } = router.state.location;
          return { pathname, search, hash };
        },
      }),
    [router],
  );
  return router;
}

export function App() {
  const router = useAppRouter();
  const { active } = useTheme();
  return (
    <AppErrorBoundary>
      <QueryClientProvider client={queryClient}>
        <SessionGate>
          <RouterProvider router={router} />
        </SessionGate>
        <PreviewDialog />
        <ConfirmDialog />
        <Toaster position={TOAST_POSITION} duration={TOAST_DURATION_MS} containerAriaLabel={TOAST_REGION_LABEL} theme={active} richColors />
      </QueryClientProvider>
    </AppErrorBoundary>
  );
}
