import { platform } from '@/platform/platform';
import { Badge } from '@/components/ui/badge';
import { Button } from '@/components/ui/button';
import { safeDocumentUrl } from './safe-url';

/** Opens a service address in the system browser; anything but http(s) is not opened. */
export function openDocument(address: unknown): void {
  const url = safeDocumentUrl(address);
  if (url) platform.openExternal(url);
}

/** "<n>. Doküman" badges, each opened outside, or "Doküman yok". */
export function DocumentBadges({ documents }: { documents: readonly string[] | null | undefined }) {
  if (!documents || documents.length === 0) return <span className="text-muted-foreground">Doküman yok</span>;
  return (
    <span className="flex flex-wrap gap-1">
      {documents.map((address, i) => (
        <button key={`${i}-${address}`} type="button" className="cursor-pointer" onClick={() => openDocument(address)}>
          <Badge tone="primary">{`${i + 1}. Doküman`}</Badge>
        </button>
      ))}
    </span>
  );
}

/** A button per document, labelled `label(n)`. */
export function DocumentButtons({ documents, label }: { documents: readonly string[]; label: (n: number) => string }) {
  return (
    <div className="flex flex-wrap gap-2">
      {documents.map((address, i) => (
        <Button key={`${i}-${address}`} variant="outline" onClick={() => openDocument(address)}>
          {label(i + 1)}
        </Button>
      ))}
    </div>
  );
}
