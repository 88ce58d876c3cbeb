import { ChevronsUpDown } from 'lucide-react';
import type { ButtonHTMLAttributes, ReactNode, Ref } from 'react';
import { cn } from '@/components/ui/cn';
import { fieldClass } from '@/components/ui/input';

/** The closed look of the pop-up pickers: a field showing the choice or the placeholder. */
export function PickerTrigger({
  children,
  placeholder,
  className,
  ref,
  ...rest
}: ButtonHTMLAttributes<HTMLButtonElement> & { placeholder: boolean; children: ReactNode; ref?: Ref<HTMLButtonElement> }) {
  return (
    <button
      ref={ref}
      type="button"
      className={cn(fieldClass, 'cursor-pointer items-center justify-between gap-2 text-left', placeholder && 'text-muted-foreground', className)}
      {...rest}
    >
      <span className="truncate">{children}</span>
      <ChevronsUpDown className="size-4 shrink-0 opacity-60" aria-hidden />
    </button>
  );
}
