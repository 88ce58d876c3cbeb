export const ATTENTION_TEXT = 'Bu kısmı doldurmanız gerekmektedir.';

/** The red dot of a field that needs filling in. */
export function AttentionDot() {
  return <span className="inline-block size-2 shrink-0 rounded-full bg-destructive" title={ATTENTION_TEXT} aria-label={ATTENTION_TEXT} role="img" />;
}
