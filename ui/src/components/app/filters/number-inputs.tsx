import { useEffect, useRef, useState } from 'react';
import { cn } from '@/components/ui/cn';
import { Input } from '@/components/ui/input';
import { formatMoneyInput, formatNumberInput, parseMoneyInput, parseNumberInput, type NumberInputOptions } from '@/lib/format';

interface NumericFieldProps {
  value: number | string | null | undefined;
  onChange: (value: number | null) => void;
  id?: string;
  disabled?: boolean;
  placeholder?: string;
  'aria-label'?: string;
}

interface Rules {
  parse: (text: string) => number | null;
  format: (value: unknown) => string;
  allowed: RegExp;
  suffix?: string;
}

/** Typed freely in the Turkish way; tidied to the canonical form when the field is left. */
function NumericField({ value, onChange, parse, format, allowed, suffix, ...rest }: NumericFieldProps & Rules) {
  const [text, setText] = useState(() => format(value));
  const editing = useRef(false);
  const justFocused = useRef(false);
  useEffect(() => {
    if (!editing.current) setText(format(value));
    // Reformat when the value changes from outside, not on every render's new formatter.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [value]);

  return (
    <div className="relative">
      <Input
        {...rest}
        inputMode="decimal"
        className={cn('text-right tabular-nums', suffix && 'pr-8')}
        value={text}
        onFocus={(event) => {
          editing.current = true;
          // The whole figure is selected so that typing replaces it (a prefilled "0,00" would otherwise grow).
          event.currentTarget.select();
          justFocused.current = true;
        }}
        onMouseUp={(event) => {
          // The click that focused the field would collapse that selection on release.
          if (justFocused.current) event.preventDefault();
          justFocused.current = false;
        }}
        onBlur={() => {
          editing.current = false;
          justFocused.current = false;
          setText(format(parse(text)));
        }}
        onChange={(event) => {
          if (!allowed.test(event.target.value)) return;
          setText(event.target.value);
          onChange(parse(event.target.value));
        }}
      />
      {suffix && <span className="pointer-events-none absolute top-1/2 right-3 -translate-y-1/2 text-sm text-muted-foreground">{suffix}</span>}
    </div>
  );
}

/** Money: "." groups thousands, "," two decimals, " ₺" after; negatives unless switched off. Emits a number. */
export function MoneyInput({ allowNegative = true, ...props }: NumericFieldProps & { allowNegative?: boolean }) {
  return (
    <NumericField
      {...props}
      parse={(text) => parseMoneyInput(text, { allowNegative })}
      format={formatMoneyInput}
      allowed={allowNegative ? /^-?[\d.]*(,\d{0,2})?$/ : /^[\d.]*(,\d{0,2})?$/}
      suffix="₺"
    />
  );
}

/** Whole numbers without sign unless decimals or negatives are allowed; optional "." grouping. */
export function NumberInput({ decimals = 0, allowNegative = false, grouping = false, ...props }: NumericFieldProps & NumberInputOptions) {
  const options = { decimals, allowNegative, grouping };
  const sign = allowNegative ? '-?' : '';
  const fraction = decimals > 0 ? `(,\\d{0,${decimals}})?` : '';
  return (
    <NumericField
      {...props}
      parse={(text) => parseNumberInput(text, options)}
      format={(value) => formatNumberInput(value, options)}
      allowed={new RegExp(`^${sign}[\\d${grouping ? '.' : ''}]*${fraction}$`)}
    />
  );
}
