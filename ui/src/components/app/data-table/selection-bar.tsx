import type { ReactNode } from 'react';
import { Button } from '@/components/ui/button';

export function SelectionBar({ count, noun = 'kayıt', hint, onClear, children }: { count: number; noun?: string; hint?: ReactNode; onClear: () => void; children?: ReactNode }) {
  return (
    <div className="flex flex-wrap items-center gap-3 border-t border-border bg-primary/5 px-4 py-2 text-sm" role="region" aria-label="Seçim">
      <strong className="font-semibold">
        {count} {noun} seçildi
      </strong>
      {hint && <span className="text-muted-foreground">{hint}</span>}
      <div className="ml-auto flex flex-wrap items-center gap-2">
        {children}
        <Button variant="ghost" size="sm" onClick={onClear}>
          Seçimi Kaldır
        </Button>
      </div>
    </div>
  );
}
