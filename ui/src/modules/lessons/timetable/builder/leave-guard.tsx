import { useEffect } from 'react';
import { useBlocker } from 'react-router-dom';
import { useConfirm } from '@/components/app/dialogs';
import { closeNeedsConfirm, LEAVE_QUESTION, leaveNeedsConfirm } from './leave';

/** Links, route changes and back/forward ask while dirty; closing the window asks while dirty or generating. */
export function LeaveGuard({ dirty, busy }: { dirty: boolean; busy: boolean }) {
  const confirm = useConfirm();
  const blocker = useBlocker(({ currentLocation, nextLocation }) => leaveNeedsConfirm(dirty, currentLocation.pathname, nextLocation.pathname));

  useEffect(() => {
    if (blocker.state !== 'blocked') return;
    let live = true;
    void confirm({ ...LEAVE_QUESTION, tone: 'destructive' }).then((leave) => {
      if (!live) return;
      if (leave) blocker.proceed();
      else blocker.reset();
    });
    return () => {
      live = false;
    };
  }, [blocker, confirm]);

  const ask = closeNeedsConfirm(dirty, busy);
  useEffect(() => {
    if (!ask) return;
    const onBeforeUnload = (event: BeforeUnloadEvent) => {
      event.preventDefault();
      event.returnValue = '';
    };
    window.addEventListener('beforeunload', onBeforeUnload);
    return () => window.removeEventListener('beforeunload', onBeforeUnload);
  }, [ask]);
  return null;
}
