import { X } from 'lucide-react';
import { Dialog as DialogPrimitive } from 'radix-ui';
import type { ComponentProps, HTMLAttributes } from 'react';
import { cn } from './cn';

export const Dialog = DialogPrimitive.Root;
export const DialogTrigger = DialogPrimitive.Trigger;
export const DialogClose = DialogPrimitive.Close;

export type DialogSize = 'sm' | 'md' | 'lg' | 'xl' | 'full';

const WIDTHS: Record<DialogSize, string> = {
  sm: 'w-[420px]',
  md: 'w-[500px]',
  lg: 'w-[800px]',
  xl: 'w-[1140px]',
  full: 'w-[calc(100vw-2rem)]',
};

const PLACEMENTS = {
  /** A centred modal. */
  center: cn(
    'top-1/2 left-1/2 max-h-[calc(100vh-2rem)] max-w-[calc(100vw-2rem)] -translate-x-1/2 -translate-y-1/2',
    'rounded-lg border border-border',
  ),
  /** A panel along the right edge, full height. */
  right: 'inset-y-0 right-0 max-w-full border-l border-border',
};

export function DialogOverlay({ className, ...rest }: ComponentProps<typeof DialogPrimitive.Overlay>) {
  return <DialogPrimitive.Overlay className={cn('fixed inset-0 z-50 bg-overlay', className)} {...rest} />;
}

export interface DialogContentProps extends ComponentProps<typeof DialogPrimitive.Content> {
  size?: DialogSize;
  /** Hides the corner close button (a running operation, say). */
  hideClose?: boolean;
  placement?: keyof typeof PLACEMENTS;
}

/** A modal: focus trapped inside, Escape and a click outside close it unless prevented. */
export function DialogContent({ className, size = 'md', hideClose = false, placement = 'center', children, ...rest }: DialogContentProps) {
  return (
    <DialogPrimitive.Portal>
      <DialogOverlay />
      <DialogPrimitive.Content
        className={cn(
          'fixed z-50 flex flex-col bg-background text-foreground shadow-xl outline-none',
          PLACEMENTS[placement],
          WIDTHS[size],
          size === 'full' && placement === 'center' && 'h-[calc(100vh-2rem)]',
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

export function DialogCloseButton() {
  return (
    <DialogPrimitive.Close
      aria-label="Kapat"
      className="absolute top-3 right-3 cursor-pointer rounded-sm p-1 text-muted-foreground hover:bg-accent hover:text-foreground focus-visible:ring-2 focus-visible:ring-ring focus-visible:outline-none"
    >
      <X className="size-4" />
    </DialogPrimitive.Close>
  );
}

export function DialogHeader({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return <div className={cn('flex flex-col gap-1 px-5 pt-5 pr-12 pb-3', className)} {...rest} />;
}

export function DialogBody({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return <div className={cn('min-h-0 flex-1 overflow-y-auto px-5 py-2', className)} {...rest} />;
}

export function DialogFooter({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return <div className={cn('flex flex-wrap items-center justify-end gap-2 px-5 pt-3 pb-5', className)} {...rest} />;
}

export function DialogTitle({ className, ...rest }: ComponentProps<typeof DialogPrimitive.Title>) {
  return <DialogPrimitive.Title className={cn('m-0 text-base font-semibold', className)} {...rest} />;
}

export function DialogDescription({ className, ...rest }: ComponentProps<typeof DialogPrimitive.Description>) {
  return <DialogPrimitive.Description className={cn('m-0 text-sm text-muted-foreground', className)} {...rest} />;
}
