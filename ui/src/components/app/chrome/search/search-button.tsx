import { Search } from 'lucide-react';
import { cn, focusRing } from '@/components/ui/cn';
import { openSearch } from '../chrome-store';
import { IconAction } from '../top-bar/icon-action';

const isMac = () => typeof navigator !== 'undefined' && /Mac|iPhone|iPad/.test(navigator.platform);

/** The search field look-alike some layouts show; it opens the dialog. */
export function SearchField({ className }: { className?: string }) {
  return (
    <button
      type="button"
      onClick={openSearch}
      className={cn(
        'flex h-9 w-full cursor-pointer items-center gap-2 rounded-md border border-border bg-background px-3 text-sm text-muted-foreground shadow-xs hover:border-input',
        focusRing,
        className,
      )}
    >
      <Search aria-hidden className="size-4" />
      <span className="flex-1 truncate text-left">Ara...</span>
      <kbd className="rounded border border-border px-1 text-[10px]">{isMac() ? '⌘K' : 'Ctrl K'}</kbd>
    </button>
  );
}

export function SearchButton() {
  return (
    <IconAction aria-label="Ara" onClick={openSearch}>
      <Search aria-hidden />
    </IconAction>
  );
}
