import { Link } from 'react-router-dom';
import { BrandLogo } from '@/components/app/themed-image';
import { cn, focusRing } from '@/components/ui/cn';

/** The logo, always leading to the dashboard; `mark` is the square monogram for narrow rails. */
export function Brand({ mark = false, inverted = false, className }: { mark?: boolean; inverted?: boolean; className?: string }) {
  return (
    <Link to="/dashboard" aria-label="Tarvona — Anasayfa" className={cn('inline-flex items-center rounded-md', focusRing, className)}>
      {mark ? (
        <span className="flex size-9 items-center justify-center rounded-lg bg-primary text-base font-bold text-primary-foreground shadow-sm">T</span>
      ) : inverted ? (
        <img src="/media/app/default-logo-dark.svg" alt="Tarvona" height={28} className="h-7" />
      ) : (
        <span className="inline-flex h-7 items-center [&_img]:h-7">
          <BrandLogo height={28} />
        </span>
      )}
    </Link>
  );
}
