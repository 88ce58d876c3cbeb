import { acceptsTypedDate, acceptsTypedTime, formatDate, parseTypedDate } from '@/lib/format';
import { MaskedInput, type MaskedInputProps } from './masked-input';

type TypedProps = Omit<MaskedInputProps, 'mask' | 'placeholder' | 'accepts' | 'show' | 'read'>;

const DATE_MASK = { digits: 8, separators: { 2: '.', 4: '.' } };
const TIME_MASK = { digits: 4, separators: { 2: ':' } };

/** A typed day "gg.aa.yyyy"; the value is `yyyy-MM-dd` once a real day is typed, else empty. */
export function DateInput(props: TypedProps) {
  return <MaskedInput {...props} mask={DATE_MASK} placeholder="gg.aa.yyyy" accepts={acceptsTypedDate} show={(value) => formatDate(value)} read={parseTypedDate} />;
}

/** A typed time "--:--"; the value is `HH:mm` once complete, else empty. */
export function TimeInput(props: TypedProps) {
  return (
    <MaskedInput
      {...props}
      mask={TIME_MASK}
      placeholder="--:--"
      accepts={acceptsTypedTime}
      show={(value) => value.slice(0, 5)}
      read={(text) => (/^\d{2}:\d{2}$/.test(text) ? text : null)}
    />
  );
}
