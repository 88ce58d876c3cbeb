import type { ReactNode, Ref } from 'react';
import { cn, focusRing } from '@/components/ui/cn';

export const iconActionClass = cn(
  'relative inline-flex size-9 shrink-0 cursor-pointer items-center justify-center rounded-md text-current/80 transition-colors',
  'hover:bg-accent hover:text-foreground [&_svg]:size-[18px]',
  focusRing,
);

/** A count in the corner of a top-bar icon; nothing at zero. */
export function CountBadge({ count }: { count: number }) {
  if (count <= 0) return null;
  return (
    <span
      aria-hidden
      className="absolute -top-0.5 -right-0.5 flex h-4 min-w-4 items-center justify-center rounded-full bg-destructive px-1 text-[10px] leading-none font-semibold text-destructive-foreground"
    >
      {count > 99 ? '99+' : count}
    </span>
  );
}

export const countLabel = (name: string, count: number) => (count > 0 ? `${name}, ${count} okunmamış` : name);

export function IconAction({ children, className, ref, ...rest }: React.ButtonHTMLAttributes<HTMLButtonElement> & { children: ReactNode; ref?: Ref<HTMLButtonElement> }) {
  return (
    <button ref={ref} type="button" className={cn(iconActionClass, className)} {...rest}>
      {children}
    </button>
  );
}
