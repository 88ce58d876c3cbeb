import { UserRound } from 'lucide-react';
import { useState } from 'react';

/** The employee's picture, or a figure when there is none (or it does not load). */
export function Avatar({ src, name, size = 32 }: { src: string | null | undefined; name: string; size?: number }) {
  const [broken, setBroken] = useState<string | null>(null);
  const usable = src && src !== broken ? src : null;
  return usable ? (
    <img src={usable} alt={name} width={size} height={size} className="shrink-0 rounded-full object-cover" style={{ width: size, height: size }} onError={() => setBroken(usable)} />
  ) : (
    <span className="flex shrink-0 items-center justify-center rounded-full bg-muted text-muted-foreground" style={{ width: size, height: size }} aria-hidden>
      <UserRound style={{ width: size / 2, height: size / 2 }} />
    </span>
  );
}
