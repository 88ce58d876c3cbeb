import type { FormEvent, ReactNode } from 'react';
import { Button } from '@/components/ui/button';

/** What the bar needs of the list-parameter state. */
export interface FilterBarList {
  /** Applies the pending values; false when the request stayed as it was. */
  apply(): boolean;
  reset(): void;
}

export interface FilterBarProps {
  list: FilterBarList;
  /** Reads the list again when submitting changed nothing. */
  onRefetch?: () => void;
  /** The page's extra actions beside the buttons. */
  actions?: ReactNode;
  /** The reset button's label; shown only when given (true: "Temizle"). */
  reset?: boolean | string;
  submitLabel?: string;
  children: ReactNode;
}

/** Filter inputs in a grid (one column, two from small screens, four from medium) with reset and submit. */
export function FilterBar({ list, onRefetch, actions, reset, submitLabel = 'Filtrele', children }: FilterBarProps) {
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!list.apply()) onRefetch?.();
  };
  return (
    <form role="search" className="flex flex-col gap-3" onSubmit={submit}>
      <div className="grid grid-cols-1 gap-3 sm:grid-cols-2 md:grid-cols-4">{children}</div>
      <div className="flex flex-wrap items-center justify-end gap-2">
        {actions}
        {reset && (
          <Button variant="outline" onClick={() => list.reset()}>
            {reset === true ? 'Temizle' : reset}
          </Button>
        )}
        <Button type="submit">{submitLabel}</Button>
      </div>
    </form>
  );
}

/** One filter: a label over one input. */
export function FilterItem({ label, children, className }: { label: ReactNode; children: ReactNode; className?: string }) {
  return (
    <label className={className ?? 'flex min-w-0 flex-col gap-1.5 text-sm font-medium'}>
      <span>{label}</span>
      {children}
    </label>
  );
}

interface Bindable<T> {
  pending: T;
  set<K extends keyof T>(key: K, value: T[K]): void;
}

/** Binds an input to one key of the pending values: `<SearchInput {...bindFilter(list, 'q')} />`. */
export function bindFilter<T, K extends keyof T>(list: Bindable<T>, key: K) {
  return { value: list.pending[key], onChange: (value: T[K]) => list.set(key, value) };
}
