import { browserHref } from '@/platform/address';

/** A document address opens outside only when it is http(s). */
export const safeDocumentUrl = browserHref;
