import { Search, X } from 'lucide-react';
import { useRef } from 'react';
import { Input } from '@/components/ui/input';

export interface SearchInputProps {
  value: string | null | undefined;
  onChange: (value: string) => void;
  placeholder?: string;
  id?: string;
  'aria-label'?: string;
}

/** A search field; Enter submits the surrounding filter form, the cross empties it. */
export function SearchInput({ value, onChange, placeholder = 'Ara...', id, ...rest }: SearchInputProps) {
  const input = useRef<HTMLInputElement>(null);
  const text = value ?? '';
  return (
    <div className="relative">
      <Search className="pointer-events-none absolute top-1/2 left-2.5 size-4 -translate-y-1/2 text-muted-foreground" aria-hidden />
      <Input
        ref={input}
        id={id}
        type="search"
        className="px-8 [&::-webkit-search-cancel-button]:hidden"
        value={text}
        placeholder={placeholder}
        aria-label={rest['aria-label']}
        onChange={(event) => onChange(event.target.value)}
      />
      {text !== '' && (
        <button
          type="button"
          aria-label="Aramayı temizle"
          className="absolute top-1/2 right-2 -translate-y-1/2 cursor-pointer rounded-sm p-0.5 text-muted-foreground hover:text-foreground focus-visible:ring-2 focus-visible:ring-ring focus-visible:outline-none"
          onClick={() => {
            onChange('');
            input.current?.focus();
          }}
        >
          <X className="size-4" />
        </button>
      )}
    </div>
  );
}
