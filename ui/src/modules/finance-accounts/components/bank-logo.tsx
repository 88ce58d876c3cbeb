import { Landmark } from 'lucide-react';
import { useState } from 'react';
import { cn } from '@/components/ui/cn';
import type { BankInfo } from '../types';

/** The bank's logo; when it cannot be loaded, an icon and the bank's name (or "Banka"). */
export function BankLogo({ bank, round = false }: { bank: BankInfo | null | undefined; round?: boolean }) {
  const [failed, setFailed] = useState(false);
  const logo = typeof bank?.logo === 'string' && bank.logo.trim() !== '' ? bank.logo : null;
  const name = bank?.name || 'Banka';
  if (!logo || failed) {
    return (
      <span className={cn('inline-flex items-center gap-2 text-sm text-muted-foreground', round && 'size-24 justify-center rounded-full bg-muted')} data-logo-fallback="">
        <Landmark aria-hidden className="size-5 shrink-0" />
        {!round && <span className="truncate">{name}</span>}
      </span>
    );
  }
  return (
    <img
      src={logo}
      alt={name}
      onError={() => setFailed(true)}
      className={round ? 'size-24 rounded-full border border-border object-contain' : 'h-10 w-[120px] object-contain'}
    />
  );
}
