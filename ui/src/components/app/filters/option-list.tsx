import { useVirtualizer } from '@tanstack/react-virtual';
import { Check } from 'lucide-react';
import { useId, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { cn } from '@/components/ui/cn';
import { Input } from '@/components/ui/input';
import { sameValue, type OptionValue, type SelectOption } from './options';
import { matchesQuery } from './turkish-search';

export const ROW_HEIGHT = 32;
export const ROW_HEIGHT_WITH_DESCRIPTION = 50;
export const LIST_MAX_HEIGHT = 300;

export interface OptionListProps {
  options: SelectOption[];
  isChosen: (value: OptionValue) => boolean;
  onPick: (option: SelectOption) => void;
  emptyText?: string;
  loading?: boolean;
  searchPlaceholder?: string;
}

/** A search box over a list that renders only the options in view; arrows move, Enter picks. */
export function OptionList({ options, isChosen, onPick, emptyText = 'Sonuç bulunamadı', loading = false, searchPlaceholder = 'Ara...' }: OptionListProps) {
  const [query, setQuery] = useState('');
  const [active, setActive] = useState(0);
  const listId = useId();
  const scroller = useRef<HTMLDivElement>(null);
  const shown = useMemo(
    () => options.filter((option) => matchesQuery(query, option.label, [...(option.keywords ?? []), option.description ?? ''])),
    [options, query],
  );
  const sizeOf = (index: number) => (shown[index]?.description ? ROW_HEIGHT_WITH_DESCRIPTION : ROW_HEIGHT);
  const virtualizer = useVirtualizer({
    count: shown.length,
    getScrollElement: () => scroller.current,
    estimateSize: sizeOf,
    overscan: 6,
    initialRect: { width: 280, height: LIST_MAX_HEIGHT },
  });
  const height = Math.min(LIST_MAX_HEIGHT, shown.reduce((sum, _, index) => sum + sizeOf(index), 0));

  const move = (to: number) => {
    const next = Math.max(0, Math.min(shown.length - 1, to));
    setActive(next);
    virtualizer.scrollToIndex(next);
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'ArrowDown') move(active + 1);
    else if (event.key === 'ArrowUp') move(active - 1);
    else if (event.key === 'Home') move(0);
    else if (event.key === 'End') move(shown.length - 1);
    else if (event.key === 'Enter') {
      const option = shown[active];
      if (option && !option.disabled) onPick(option);
    } else return;
    event.preventDefault();
  };

  return (
    <div className="flex flex-col gap-2">
      <Input
        autoFocus
        role="combobox"
        aria-expanded
        aria-controls={listId}
        aria-activedescendant={shown[active] ? `${listId}-${active}` : undefined}
        aria-label={searchPlaceholder}
        placeholder={searchPlaceholder}
        value={query}
        onChange={(event) => {
          setQuery(event.target.value);
          setActive(0);
          virtualizer.scrollToOffset(0);
        }}
        onKeyDown={onKeyDown}
      />
      {loading ? (
        <p className="m-0 px-2 py-2 text-sm text-muted-foreground">Yükleniyor...</p>
      ) : shown.length === 0 ? (
        <p className="m-0 px-2 py-2 text-sm text-muted-foreground">{emptyText}</p>
      ) : (
        <div ref={scroller} id={listId} role="listbox" aria-label="Seçenekler" className="overflow-y-auto" style={{ height }}>
          <div className="relative w-full" style={{ height: virtualizer.getTotalSize() }}>
            {virtualizer.getVirtualItems().map((item) => {
              const option = shown[item.index]!;
              const chosen = isChosen(option.value);
              return (
                <div
                  key={String(option.value)}
                  id={`${listId}-${item.index}`}
                  role="option"
                  aria-selected={chosen}
                  aria-disabled={option.disabled || undefined}
                  className={cn(
                    'absolute left-0 flex w-full cursor-pointer items-center gap-2 rounded-sm px-2 text-sm select-none',
                    item.index === active && 'bg-accent',
                    option.disabled && 'pointer-events-none opacity-50',
                  )}
                  style={{ top: item.start, height: item.size }}
                  onMouseEnter={() => setActive(item.index)}
                  onMouseDown={(event) => event.preventDefault()}
                  onClick={() => onPick(option)}
                >
                  <Check className={cn('size-4 shrink-0', !chosen && 'invisible')} aria-hidden />
                  {option.icon}
                  <span className="flex min-w-0 flex-col">
                    <span className="truncate">{option.label}</span>
                    {option.description && <span className="truncate text-xs text-muted-foreground">{option.description}</span>}
                  </span>
                </div>
              );
            })}
          </div>
        </div>
      )}
    </div>
  );
}

export const isChosenIn = (values: readonly OptionValue[]) => (value: OptionValue) => values.some((chosen) => sameValue(chosen, value));
