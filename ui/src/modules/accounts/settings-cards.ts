import type { ComponentType } from 'react';
import type { PermissionRule } from '@/lib/permissions';

/** One card of the settings page: its anchor (`/account/settings#<anchor>`), the card itself and who sees it. */
export interface SettingsCard {
  anchor: string;
  Card: ComponentType;
  permission?: PermissionRule;
}

/** The cards in page order; each module adds its own line. */
export const SETTINGS_CARDS: readonly SettingsCard[] = [];
