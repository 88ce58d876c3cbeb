import type { FileData, SaveFileRequest } from '../types';

export const LINK_REVOKE_DELAY_MS = 40_000;

export function toBlob(data: FileData, mime?: string): Blob {
  if (data instanceof Blob) return mime && mime !== data.type ? new Blob([data], { type: mime }) : data;
  if (typeof data === 'string') return new Blob([data], { type: mime || 'text/plain;charset=utf-8' });
  const bytes = data instanceof ArrayBuffer ? data : new Uint8Array(data.buffer, data.byteOffset, data.byteLength);
  return new Blob([bytes as BlobPart], { type: mime || 'application/octet-stream' });
}

/** Clicks a hidden download anchor; the anchor leaves the document at once. */
export function clickDownloadLink(href: string, filename: string): void {
  const anchor = document.createElement('a');
  anchor.href = href;
  anchor.download = filename;
  anchor.rel = 'noopener';
  anchor.hidden = true;
  document.body.appendChild(anchor);
  anchor.click();
  anchor.remove();
}

export async function saveFileWeb({ data, filename, mime }: SaveFileRequest): Promise<void> {
  const href = URL.createObjectURL(toBlob(data, mime));
  clickDownloadLink(href, filename);
  setTimeout(() => URL.revokeObjectURL(href), LINK_REVOKE_DELAY_MS);
}
