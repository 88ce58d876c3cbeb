import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from '@/components/ui/select';
import { Skeleton } from '@/components/ui/skeleton';
import type { SortOrder } from '@/lib/list/list-params';
import { Pager } from './pager';

export const SORT_CHOICES = [
  { value: 'desc', label: 'Yeniden Eskiye' },
  { value: 'asc', label: 'Eskiden Yeniye' },
] as const;

export interface FooterProps {
  sizes: number[];
  pageSize: number;
  onPageSize?: (size: number) => void;
  sortBy?: string;
  onSortBy?: (sortBy: SortOrder) => void;
  total: number;
  noun?: string;
  firstLoad: boolean;
  page: number;
  pageCount: number;
  onPage: (page: number) => void;
}

/** The offered page sizes plus the current one, ascending. */
export const sizeChoices = (sizes: number[], current: number): number[] =>
  [...new Set(Number.isFinite(current) ? [...sizes, current] : sizes)].sort((a, b) => a - b);

export function TableFooter(props: FooterProps) {
  const choices = props.onPageSize ? sizeChoices(props.sizes, props.pageSize) : [];
  return (
    <div className="flex flex-wrap items-center justify-between gap-3 border-t border-border px-4 py-3 text-sm">
      <div className="flex flex-wrap items-center gap-3">
        {choices.length > 0 && (
          <label className="flex items-center gap-2 text-muted-foreground">
            Sayfa başına
            <Select value={String(props.pageSize)} onValueChange={(value) => props.onPageSize?.(Number(value))}>
              <SelectTrigger className="h-8 w-20" aria-label="Sayfa başına">
                <SelectValue />
              </SelectTrigger>
              <SelectContent>
                {choices.map((size) => (
                  <SelectItem key={size} value={String(size)}>
                    {size}
                  </SelectItem>
                ))}
              </SelectContent>
            </Select>
          </label>
        )}
        {props.onSortBy && (
          <Select value={props.sortBy || undefined} onValueChange={(value) => props.onSortBy?.(value as SortOrder)}>
            <SelectTrigger className="h-8 w-40" aria-label="Sırala">
              <SelectValue placeholder="Sırala" />
            </SelectTrigger>
            <SelectContent>
              {SORT_CHOICES.map((choice) => (
                <SelectItem key={choice.value} value={choice.value}>
                  {choice.label}
                </SelectItem>
              ))}
            </SelectContent>
          </Select>
        )}
        {props.firstLoad ? (
          <Skeleton className="h-4 w-24" />
        ) : (
          <span className="text-muted-foreground" data-testid="table-total">
            Toplam {props.total}
            {props.noun ? ` ${props.noun}` : ''}
          </span>
        )}
      </div>
      {!props.firstLoad && props.pageCount > 1 && <Pager page={props.page} pageCount={props.pageCount} onPage={props.onPage} />}
    </div>
  );
}
