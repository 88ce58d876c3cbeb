import type { ComponentProps } from 'react';
import { DialogContent } from './dialog';

export { Dialog as Sheet, DialogBody as SheetBody, DialogFooter as SheetFooter, DialogHeader as SheetHeader } from './dialog';
export { DialogTitle as SheetTitle, DialogDescription as SheetDescription } from './dialog';

/** A modal panel sliding in from the right edge, full height. */
export function SheetContent(props: Omit<ComponentProps<typeof DialogContent>, 'placement'>) {
  return <DialogContent {...props} placement="right" />;
}
