import { endOfMonth, format, startOfMonth, subMonths } from 'date-fns';
import { CalendarDays } from 'lucide-react';
import { useEffect, useState } from 'react';
import { DayPicker, type DateRange } from 'react-day-picker';
import { tr } from 'react-day-picker/locale';
import 'react-day-picker/style.css';
import { Button } from '@/components/ui/button';
import { Popover, PopoverContent, PopoverTrigger } from '@/components/ui/popover';
import { formatDate } from '@/lib/format';
import { PickerTrigger } from './picker-trigger';

export interface DateRangeValue {
  /** `yyyy-MM-dd`, or empty for none. */
  start: string;
  end: string;
}

export const EMPTY_RANGE: DateRangeValue = { start: '', end: '' };

const toDay = (text: string): Date | undefined => {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
  return m ? new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3])) : undefined;
};
const toText = (day: Date | undefined): string => (day ? format(day, 'yyyy-MM-dd') : '');

/** "<start> - <end>", "…" for a missing end, or nothing when no start is chosen. */
export function rangeLabel(value: DateRangeValue | null | undefined): string {
  if (!value?.start) return '';
  return `${formatDate(value.start)} - ${value.end ? formatDate(value.end) : '…'}`;
}

/** The whole of this month and of the previous one, from the computer's calendar. */
export function monthRange(monthsBack: number, now: Date = new Date()): DateRangeValue {
  const month = subMonths(now, monthsBack);
  return { start: toText(startOfMonth(month)), end: toText(endOfMonth(month)) };
}

function useWide(query = '(min-width: 40rem)') {
  const [wide, setWide] = useState(() => typeof matchMedia === 'function' && matchMedia(query).matches);
  useEffect(() => {
    if (typeof matchMedia !== 'function') return;
    const media = matchMedia(query);
    const update = () => setWide(media.matches);
    media.addEventListener('change', update);
    return () => media.removeEventListener('change', update);
  }, [query]);
  return wide;
}

export interface DateRangePickerProps {
  value: DateRangeValue | null | undefined;
  onChange: (value: DateRangeValue) => void;
  placeholder?: string;
  disabled?: boolean;
  id?: string;
  'aria-label'?: string;
}

/** A from–to choice on a Monday-first Turkish calendar; two months side by side on wide screens. */
export function DateRangePicker({ value, onChange, placeholder = 'Tarih aralığı seçin', ...rest }: DateRangePickerProps) {
  const [open, setOpen] = useState(false);
  const [draft, setDraft] = useState<DateRange | undefined>();
  const wide = useWide();
  const label = rangeLabel(value);

  const openChange = (next: boolean) => {
    if (next) setDraft(value?.start ? { from: toDay(value.start), to: toDay(value.end) } : undefined);
    setOpen(next);
  };
  const commit = (range: DateRangeValue) => {
    onChange(range);
    setOpen(false);
  };
  const apply = () => {
    const from = draft?.from ?? draft?.to;
    const to = draft?.to ?? draft?.from;
    commit({ start: toText(from), end: toText(to) });
  };

  return (
    <Popover open={open} onOpenChange={openChange}>
      <PopoverTrigger asChild>
        <PickerTrigger id={rest.id} aria-label={rest['aria-label']} disabled={rest.disabled} placeholder={!label}>
          <span className="flex items-center gap-2">
            <CalendarDays className="size-4 opacity-60" aria-hidden />
            {label || placeholder}
          </span>
        </PickerTrigger>
      </PopoverTrigger>
      <PopoverContent className="w-auto [--rdp-accent-background-color:color-mix(in_srgb,var(--brand)_15%,transparent)] [--rdp-accent-color:var(--brand)] [--rdp-day-height:2.25rem] [--rdp-day-width:2.25rem] [--rdp-day_button-height:2.25rem] [--rdp-day_button-width:2.25rem]">
        <div className="flex flex-col gap-3">
          <div className="flex flex-wrap gap-2">
            <Button variant="outline" size="sm" onClick={() => commit(monthRange(0))}>
              Bu Ay
            </Button>
            <Button variant="outline" size="sm" onClick={() => commit(monthRange(1))}>
              Geçen Ay
            </Button>
          </div>
          <DayPicker
            mode="range"
            locale={tr}
            weekStartsOn={1}
            numberOfMonths={wide ? 2 : 1}
            defaultMonth={draft?.from}
            selected={draft}
            onSelect={setDraft}
          />
          <div className="flex justify-end gap-2">
            <Button variant="ghost" size="sm" onClick={() => commit(EMPTY_RANGE)}>
              Temizle
            </Button>
            <Button size="sm" onClick={apply}>
              Uygula
            </Button>
          </div>
        </div>
      </PopoverContent>
    </Popover>
  );
}
