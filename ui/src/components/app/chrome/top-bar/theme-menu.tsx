import { Monitor, Moon, Sun } from 'lucide-react';
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuLabel, DropdownMenuTrigger } from '@/components/ui/dropdown-menu';
import { useTheme } from '@/config/appearance-hooks';
import type { ThemeChoice } from '@/config/theme';
import { IconAction } from './icon-action';

export const THEME_CHOICES: { value: ThemeChoice; title: string; Icon: typeof Sun }[] = [
  { value: 'light', title: 'Açık', Icon: Sun },
  { value: 'dark', title: 'Koyu', Icon: Moon },
  { value: 'system', title: 'Sistem', Icon: Monitor },
];

export function ThemeMenu() {
  const { choice, active, set } = useTheme();
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <IconAction aria-label="Tema" data-tour="topbar-theme">
          {active === 'dark' ? <Moon aria-hidden /> : <Sun aria-hidden />}
        </IconAction>
      </DropdownMenuTrigger>
      <DropdownMenuContent>
        <DropdownMenuLabel>Tema</DropdownMenuLabel>
        {THEME_CHOICES.map(({ value, title, Icon }) => (
          <DropdownMenuItem key={value} onSelect={() => set(value)} aria-checked={choice === value} role="menuitemradio">
            <Icon aria-hidden />
            {title}
          </DropdownMenuItem>
        ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
