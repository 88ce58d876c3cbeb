import { useEffect, useState } from 'react';
import { Input } from '@/components/ui/input';

export interface MaskedInputProps {
  /** The stored value (`yyyy-MM-dd`, `HH:mm`, …), or empty. */
  value: string | null | undefined;
  onChange: (value: string) => void;
  /** Digits and separator: where a separator goes after how many digits. */
  mask: { digits: number; separators: Record<number, string> };
  placeholder: string;
  /** Whether the digits typed so far may stand. */
  accepts: (text: string) => boolean;
  /** Stored value → shown text, and complete shown text → stored value (null when not valid). */
  show: (value: string) => string;
  read: (text: string) => string | null;
  id?: string;
  disabled?: boolean;
  'aria-label'?: string;
}

function masked(digits: string, mask: MaskedInputProps['mask']): string {
  let out = '';
  [...digits].forEach((digit, index) => {
    out += (index > 0 ? (mask.separators[index] ?? '') : '') + digit;
  });
  return out;
}

/** A field typed digit by digit into a fixed mask; keystrokes that cannot lead to a valid value are refused. */
export function MaskedInput({ value, onChange, mask, placeholder, accepts, show, read, ...rest }: MaskedInputProps) {
  const [text, setText] = useState(() => (value ? show(value) : ''));
  useEffect(() => {
    setText((current) => (read(current) === (value || null) ? current : value ? show(value) : ''));
    // Follow the stored value only; `show` and `read` are fixed per input kind.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [value]);

  return (
    <Input
      {...rest}
      inputMode="numeric"
      placeholder={placeholder}
      value={text}
      className="tabular-nums"
      onChange={(event) => {
        const digits = event.target.value.replace(/\D/g, '').slice(0, mask.digits);
        const next = masked(digits, mask);
        if (!accepts(next)) return;
        setText(next);
        const complete = digits.length === mask.digits ? read(next) : null;
        if (complete !== null) onChange(complete);
        else if ((value ?? '') !== '') onChange('');
      }}
    />
  );
}
