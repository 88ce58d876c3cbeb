import { useState } from 'react';
import { Button } from '@/components/ui/button';
import { Popover, PopoverContent, PopoverTrigger } from '@/components/ui/popover';
import { isChosenIn, OptionList } from './option-list';
import { sameValue, usableOptions, type OptionValue, type SelectOption } from './options';
import { PickerTrigger } from './picker-trigger';

export interface SearchableSelectProps {
  value: OptionValue | null | undefined;
  onChange: (value: OptionValue | null, option: SelectOption | null) => void;
  options: readonly SelectOption[];
  placeholder?: string;
  emptyText?: string;
  loading?: boolean;
  disabled?: boolean;
  /** Offers "Seçimi temizle" while something is chosen (default on). */
  clearable?: boolean;
  /** A first option with this label that stands for no choice: picking it clears. */
  noneLabel?: string;
  id?: string;
  'aria-label'?: string;
}

// The no-choice option's value: no lookup row can carry it.
const NONE = '\u0000none';

/** A select for long option lists: a search inside the pop-up, only the visible rows rendered. */
export function SearchableSelect({ value, onChange, options, placeholder = 'Seçiniz', clearable = true, noneLabel, ...rest }: SearchableSelectProps) {
  const [open, setOpen] = useState(false);
  const usable = usableOptions(options);
  const chosen = usable.find((option) => sameValue(option.value, value)) ?? null;
  const listed = noneLabel === undefined ? usable : [{ value: NONE, label: noneLabel }, ...usable];
  return (
    <Popover open={open} onOpenChange={setOpen}>
      <PopoverTrigger asChild>
        <PickerTrigger id={rest.id} aria-label={rest['aria-label']} disabled={rest.disabled} placeholder={!chosen} aria-haspopup="listbox">
          {chosen?.label ?? (rest.loading ? 'Yükleniyor...' : placeholder)}
        </PickerTrigger>
      </PopoverTrigger>
      <PopoverContent className="w-(--radix-popover-trigger-width) min-w-64 p-2">
        <OptionList
          options={listed}
          loading={rest.loading}
          emptyText={rest.emptyText}
          isChosen={isChosenIn(chosen ? [chosen.value] : noneLabel === undefined ? [] : [NONE])}
          onPick={(option) => {
            if (option.value === NONE) onChange(null, null);
            else onChange(option.value, option);
            setOpen(false);
          }}
        />
        {clearable && chosen && (
          <Button
            variant="ghost"
            size="sm"
            className="mt-1 w-full"
            onClick={() => {
              onChange(null, null);
              setOpen(false);
            }}
          >
            Seçimi temizle
          </Button>
        )}
      </PopoverContent>
    </Popover>
  );
}
