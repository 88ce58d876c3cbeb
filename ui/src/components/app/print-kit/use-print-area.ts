import { useMemo, useRef } from 'react';
import { platform } from '@/platform/platform';
import { printPageStyle, type PageStyleOptions } from './page-style';

export interface PrintAreaOptions extends PageStyleOptions {
  /** Becomes the print job's name. */
  documentTitle?: string;
}

/** A reference for the sheet of a `PrintArea` and the operation that prints it. */
export function usePrintArea({ landscape = false, marginMm = 0, documentTitle }: PrintAreaOptions = {}) {
  const ref = useRef<HTMLDivElement>(null);
  const pageStyle = useMemo(() => printPageStyle({ landscape, marginMm }), [landscape, marginMm]);
  const print = platform.usePrint({ contentRef: ref, documentTitle, pageStyle });
  return { ref, print };
}
