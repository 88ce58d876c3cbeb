import { Popover as PopoverPrimitive } from 'radix-ui';
import type { ComponentProps } from 'react';
import { cn } from './cn';

export const Popover = PopoverPrimitive.Root;
export const PopoverTrigger = PopoverPrimitive.Trigger;
export const PopoverAnchor = PopoverPrimitive.Anchor;

export const floatingPanelClass =
  'z-50 rounded-md border border-border bg-popover text-popover-foreground shadow-lg outline-none';

export function PopoverContent({ className, align = 'start', sideOffset = 4, ...rest }: ComponentProps<typeof PopoverPrimitive.Content>) {
  return (
    <PopoverPrimitive.Portal>
      <PopoverPrimitive.Content
        align={align}
        sideOffset={sideOffset}
        className={cn(floatingPanelClass, 'p-3', className)}
        {...rest}
      />
    </PopoverPrimitive.Portal>
  );
}
