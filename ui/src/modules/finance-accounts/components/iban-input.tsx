import { Input } from '@/components/ui/input';
import { ibanDigits } from '../forms';

// "TR #### #### ## ## #### #### ####": the groups of the 24 digits after "TR".
const GROUPS = [4, 4, 2, 2, 4, 4, 4];

export function ibanMask(digits: string): string {
  const parts: string[] = [];
  let at = 0;
  for (const size of GROUPS) {
    if (at >= digits.length) break;
    parts.push(digits.slice(at, at + size));
    at += size;
  }
  return ['TR', ...parts].join(' ');
}

interface IbanInputProps {
  /** The digits after "TR", at most 24. */
  value: string | null | undefined;
  onChange: (digits: string) => void;
  onBlur?: () => void;
  id?: string;
  'aria-invalid'?: boolean;
}

/** An IBAN typed or pasted with or without "TR" and spaces; the field keeps its digits only. */
export function IbanInput({ value, onChange, ...rest }: IbanInputProps) {
  const digits = value ?? '';
  return (
    <Input
      {...rest}
      inputMode="numeric"
      autoComplete="off"
      placeholder="İban"
      className="tabular-nums"
      value={digits === '' ? '' : ibanMask(digits)}
      onChange={(event) => onChange(ibanDigits(event.target.value))}
    />
  );
}
