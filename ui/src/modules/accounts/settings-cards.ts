import type { ComponentType } from 'react';
import { GibAccessCard, PaymentSettingsCard } from '@/modules/finance';
import { ROLE, type PermissionRule } from '@/lib/permissions';

/** One card of the settings page: its anchor (`/account/settings#<anchor>`), the card itself and who sees it. */
export interface SettingsCard {
  anchor: string;
  Card: ComponentType;
  permission?: PermissionRule;
}

/** The cards in page order; each module adds its own line. */
export const SETTINGS_CARDS: readonly SettingsCard[] = [
  { anchor: 'odeme', Card: PaymentSettingsCard, permission: ROLE.ACCOUNT_SETTINGS },
  { anchor: 'gib', Card: GibAccessCard, permission: ROLE.FINANCE_PAYMENT_GIB },
];
