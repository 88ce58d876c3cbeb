import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from '@/components/ui/select';
import { sameValue, usableOptions, type OptionValue, type SelectOption } from './options';

export interface SelectInputProps {
  value: OptionValue | null | undefined;
  onChange: (value: OptionValue | null) => void;
  options: readonly SelectOption[];
  placeholder?: string;
  loading?: boolean;
  disabled?: boolean;
  id?: string;
  'aria-label'?: string;
}

/** A plain select of a few options; the value keeps its type (number or text). */
export function SelectInput({ value, onChange, options, placeholder = 'Seçiniz', loading = false, disabled, id, ...rest }: SelectInputProps) {
  const usable = usableOptions(options);
  const chosen = usable.find((option) => sameValue(option.value, value));
  return (
    <Select
      value={chosen ? String(chosen.value) : ''}
      disabled={disabled}
      onValueChange={(text) => onChange(usable.find((option) => String(option.value) === text)?.value ?? null)}
    >
      <SelectTrigger id={id} aria-label={rest['aria-label']}>
        <SelectValue placeholder={loading ? 'Yükleniyor...' : placeholder} />
      </SelectTrigger>
      <SelectContent>
        {loading ? (
          <p className="m-0 px-2 py-1.5 text-sm text-muted-foreground">Yükleniyor...</p>
        ) : usable.length === 0 ? (
          <p className="m-0 px-2 py-1.5 text-sm text-muted-foreground">Seçenek yok</p>
        ) : (
          usable.map((option) => (
            <SelectItem key={String(option.value)} value={String(option.value)} disabled={option.disabled}>
              {option.label}
            </SelectItem>
          ))
        )}
      </SelectContent>
    </Select>
  );
}
