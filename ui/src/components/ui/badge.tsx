import type { HTMLAttributes } from 'react';
import { cn } from './cn';

export type BadgeTone = 'primary' | 'success' | 'destructive' | 'warning' | 'info' | 'secondary';

const TONES: Record<BadgeTone, string> = {
  primary: 'bg-primary/12 text-primary',
  success: 'bg-success/12 text-success',
  destructive: 'bg-destructive/12 text-destructive',
  warning: 'bg-warning/15 text-warning',
  info: 'bg-info/12 text-info',
  secondary: 'bg-muted text-muted-foreground border border-border',
};

export function Badge({ tone = 'secondary', className, ...rest }: HTMLAttributes<HTMLSpanElement> & { tone?: BadgeTone }) {
  return (
    <span
      className={cn('inline-flex items-center rounded-md px-2 py-0.5 text-xs font-medium whitespace-nowrap', TONES[tone], className)}
      {...rest}
    />
  );
}
