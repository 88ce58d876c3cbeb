import { useState } from 'react';
import { Button } from '@/components/ui/button';
import { Popover, PopoverContent, PopoverTrigger } from '@/components/ui/popover';
import { isChosenIn, OptionList } from './option-list';
import { sameValue, usableOptions, type OptionValue, type SelectOption } from './options';
import { PickerTrigger } from './picker-trigger';

export interface MultiSelectProps {
  value: readonly OptionValue[] | null | undefined;
  onChange: (values: OptionValue[]) => void;
  options: readonly SelectOption[];
  placeholder?: string;
  emptyText?: string;
  loading?: boolean;
  disabled?: boolean;
  id?: string;
  'aria-label'?: string;
}

/** Several choices; the field names the one chosen or says "<n> seçili". */
export function MultiSelect({ value, onChange, options, placeholder = 'Seçiniz', ...rest }: MultiSelectProps) {
  const [open, setOpen] = useState(false);
  const usable = usableOptions(options);
  const values = value ?? [];
  const chosen = usable.filter((option) => values.some((v) => sameValue(v, option.value)));
  const summary = chosen.length === 0 ? placeholder : chosen.length === 1 ? chosen[0]!.label : `${chosen.length} seçili`;
  const toggle = (option: SelectOption) =>
    onChange(
      values.some((v) => sameValue(v, option.value)) ? values.filter((v) => !sameValue(v, option.value)) : [...values, option.value],
    );
  return (
    <Popover open={open} onOpenChange={setOpen}>
      <PopoverTrigger asChild>
        <PickerTrigger id={rest.id} aria-label={rest['aria-label']} disabled={rest.disabled} placeholder={chosen.length === 0} aria-haspopup="listbox">
          {summary}
        </PickerTrigger>
      </PopoverTrigger>
      <PopoverContent className="w-(--radix-popover-trigger-width) min-w-64 p-2">
        <OptionList options={usable} loading={rest.loading} emptyText={rest.emptyText} isChosen={isChosenIn(values)} onPick={toggle} />
        {chosen.length > 0 && (
          <Button variant="ghost" size="sm" className="mt-1 w-full" onClick={() => onChange([])}>
            Seçimi temizle
          </Button>
        )}
      </PopoverContent>
    </Popover>
  );
}
