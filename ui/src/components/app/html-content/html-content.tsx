import { useMemo } from 'react';
import { prepareWith } from './prepare';
import { useSanitizer } from './use-sanitizer';
import './html-content.css';

export interface HtmlContentProps {
  /** The fragment; anything that is not a string counts as empty. */
  html: unknown;
  /** Turn `&lt;`/`&gt;` back into brackets before sanitising (default true). */
  unescape?: boolean;
  className?: string;
}

/** The one road by which foreign HTML reaches the screen: sanitised, or plain text when that cannot be trusted. */
export function HtmlContent({ html, unescape = true, className }: HtmlContentProps) {
  const sanitizer = useSanitizer();
  const markup = useMemo(
    () => (sanitizer ? prepareWith(sanitizer.value, html, { unescape }) : ''),
    [sanitizer, html, unescape],
  );
  if (!markup) return null;
  return (
    <div
      data-slot="html-content"
      className={className ? `html-content ${className}` : 'html-content'}
      dangerouslySetInnerHTML={{ __html: markup }}
    />
  );
}
