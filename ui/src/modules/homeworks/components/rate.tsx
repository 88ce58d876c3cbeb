import { cn } from '@/components/ui/cn';
import { deadlineDisplay, rateDisplay } from '../forms';

/** A rate or an average with two decimals, coloured by the 80 mark. */
export function Rate({ value, format = (text) => text }: { value: unknown; format?: (text: string) => string }) {
  const { text, tone } = rateDisplay(value);
  return <span className={cn('font-medium', tone === 'primary' ? 'text-primary' : 'text-success')}>{format(text)}</span>;
}

/** The time left or elapsed to a deadline, red when overdue or close. */
export function Deadline({ value }: { value: unknown }) {
  const d = deadlineDisplay(value);
  return <span className={cn(d.danger && 'text-destructive font-medium')}>{d.text}</span>;
}
