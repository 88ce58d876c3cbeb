import type { BadgeTone } from '@/components/ui/badge';
import type { ToneName } from './types';

const KNOWN: Record<string, BadgeTone> = {
  primary: 'primary',
  success: 'success',
  danger: 'destructive',
  destructive: 'destructive',
  warning: 'warning',
  info: 'info',
  secondary: 'secondary',
};

/** `danger` is shown as destructive; `dark`, `light`, unknown and missing tones as secondary. */
export const badgeToneOf = (tone: ToneName | null | undefined): BadgeTone => (tone ? KNOWN[tone] : undefined) ?? 'secondary';
