import type { ReactNode } from 'react';
import { FormField } from '@/components/app/form-fields';
import type { OptionValue } from '@/components/app/filters/options';
import { LookupSelect, type LookupSelectProps } from './lookup-select';

export interface LookupFieldProps extends Omit<LookupSelectProps, 'value' | 'onChange' | 'id'> {
  /** The form field's name. */
  name: string;
  label?: ReactNode;
}

/** A lookup select as a field of the surrounding form. */
export function LookupField({ name, label, ...select }: LookupFieldProps) {
  return (
    <FormField
      name={name}
      label={label}
      render={({ value, onChange, onBlur, id }) => (
        <LookupSelect {...select} id={id} value={value as OptionValue | null} onChange={(next) => (onChange(next), onBlur())} />
      )}
    />
  );
}
