import { cn } from './cn';

/** A still placeholder: a table of them would repaint every cell on every frame if each one pulsed. */
export function Skeleton({ className }: { className?: string }) {
  return <div aria-hidden className={cn('rounded-md bg-accent', className)} />;
}
