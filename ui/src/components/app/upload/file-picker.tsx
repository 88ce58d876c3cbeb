import { Paperclip } from 'lucide-react';
import { useId, useRef, useState, type InputHTMLAttributes } from 'react';
import { Button } from '@/components/ui/button';
import { cn } from '@/components/ui/cn';

export interface FilePickerProps extends Omit<InputHTMLAttributes<HTMLInputElement>, 'type' | 'onChange' | 'value'> {
  onFiles: (files: File[]) => void;
  /** Button text; "Dosya Seç" unless given. */
  buttonLabel?: string;
}

/**
 * A file field in the panel's own words: the browser's picker button speaks the system's language, so it stays
 * hidden behind a button and the chosen file's name.
 */
export function FilePicker({ onFiles, buttonLabel = 'Dosya Seç', className, disabled, multiple, ...input }: FilePickerProps) {
  const ref = useRef<HTMLInputElement>(null);
  const nameId = useId();
  const [names, setNames] = useState<string[]>([]);
  return (
    <div className={cn('flex min-w-0 items-center gap-3', className)}>
      <input
        {...input}
        ref={ref}
        type="file"
        multiple={multiple}
        disabled={disabled}
        className="sr-only"
        tabIndex={-1}
        onChange={(event) => {
          const files = [...(event.currentTarget.files ?? [])];
          setNames(files.map((file) => file.name));
          onFiles(files);
        }}
      />
      <Button variant="outline" disabled={disabled} aria-describedby={nameId} onClick={() => ref.current?.click()}>
        <Paperclip aria-hidden />
        {buttonLabel}
      </Button>
      <span id={nameId} className={cn('min-w-0 truncate text-sm', names.length === 0 && 'text-muted-foreground')} title={names.join(', ') || undefined}>
        {names.length === 0 ? 'Dosya seçilmedi' : names.join(', ')}
      </span>
    </div>
  );
}
