import { useRef, type ClipboardEvent, type FocusEvent, type KeyboardEvent } from 'react';
import { cn, focusRing } from '@/components/ui/cn';

interface CodeInputProps {
  /** The first box's id, which the field's label points at. */
  id: string;
  label: string;
  value: string;
  onChange(value: string): void;
  onBlur?(): void;
  invalid?: boolean;
  length?: number;
  autoFocus?: boolean;
  numeric?: boolean;
  autoComplete?: string;
}

/** A code typed into separate boxes; typing moves on, Backspace moves back, a paste fills the boxes. */
export function CodeInput({ id, label, value, onChange, onBlur, invalid, length = 6, autoFocus, numeric, autoComplete = 'off' }: CodeInputProps) {
  const boxes = useRef<(HTMLInputElement | null)[]>([]);
  const chars = [...value].slice(0, length);
  const focus = (index: number) => boxes.current[Math.max(0, Math.min(index, length - 1))]?.focus();

  const put = (index: number, text: string) => {
    const typed = [...text];
    const next = [...chars];
    if (typed.length === 0) next.splice(index, 1);
    else typed.slice(0, length - index).forEach((char, offset) => (next[index + offset] = char));
    onChange(next.join('').slice(0, length));
    if (typed.length > 0) focus(index + typed.length);
  };
  const onKeyDown = (index: number, event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Backspace' && !chars[index] && index > 0) {
      event.preventDefault();
      put(index - 1, '');
      focus(index - 1);
    } else if (event.key === 'ArrowLeft') focus(index - 1);
    else if (event.key === 'ArrowRight') focus(index + 1);
  };
  const onPaste = (index: number, event: ClipboardEvent<HTMLInputElement>) => {
    event.preventDefault();
    put(index, event.clipboardData.getData('text').trim());
  };
  // Leaving one box for another is not leaving the field.
  const onBoxBlur = (event: FocusEvent<HTMLDivElement>) => {
    if (!event.currentTarget.contains(event.relatedTarget as Node | null)) onBlur?.();
  };

  return (
    <div className="flex gap-2" role="group" aria-label={label} aria-invalid={invalid || undefined} onBlur={onBoxBlur}>
      {Array.from({ length }, (_, index) => (
        <input
          key={index}
          id={index === 0 ? id : `${id}-${index}`}
          ref={(element) => {
            boxes.current[index] = element;
          }}
          className={cn(
            'h-12 w-11 rounded-md border border-input bg-background text-center text-xl',
            invalid && 'border-destructive',
            focusRing,
          )}
          value={chars[index] ?? ''}
          aria-label={`${label} ${index + 1}. hane`}
          inputMode={numeric ? 'numeric' : undefined}
          autoComplete={index === 0 ? autoComplete : 'off'}
          autoFocus={autoFocus && index === 0}
          onFocus={(event) => event.currentTarget.select()}
          onChange={(event) => put(index, event.currentTarget.value)}
          onKeyDown={(event) => onKeyDown(index, event)}
          onPaste={(event) => onPaste(index, event)}
        />
      ))}
    </div>
  );
}
