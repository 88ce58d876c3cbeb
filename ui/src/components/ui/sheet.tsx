import { Dialog as DialogPrimitive } from 'radix-ui';
import type { ComponentProps } from 'react';
import { cn } from './cn';
import { DialogCloseButton, DialogOverlay, type DialogSize } from './dialog';

export { Dialog as Sheet, DialogBody as SheetBody, DialogFooter as SheetFooter, DialogHeader as SheetHeader } from './dialog';
export { DialogTitle as SheetTitle, DialogDescription as SheetDescription } from './dialog';

const WIDTHS: Record<DialogSize, string> = {
  sm: 'w-[420px]',
  md: 'w-[500px]',
  lg: 'w-[800px]',
  xl: 'w-[1140px]',
  full: 'w-screen',
};

export interface SheetContentProps extends ComponentProps<typeof DialogPrimitive.Content> {
  size?: DialogSize;
  hideClose?: boolean;
}

/** A modal panel sliding in from the right edge, full height. */
export function SheetContent({ className, size = 'md', hideClose = false, children, ...rest }: SheetContentProps) {
  return (
    <DialogPrimitive.Portal>
      <DialogOverlay />
      <DialogPrimitive.Content
        className={cn(
          'fixed inset-y-0 right-0 z-50 flex max-w-full flex-col border-l border-border bg-background text-foreground shadow-xl outline-none',
          WIDTHS[size],
          className,
        )}
        {...rest}
      >
        {children}
        {!hideClose && <DialogCloseButton />}
      </DialogPrimitive.Content>
    </DialogPrimitive.Portal>
  );
}
