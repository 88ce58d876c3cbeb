import { Check, RotateCcw } from 'lucide-react';
import { Badge } from '@/components/ui/badge';
import { Button } from '@/components/ui/button';
import { cn, focusRing } from '@/components/ui/cn';
import { Sheet, SheetBody, SheetContent, SheetDescription, SheetFooter, SheetHeader, SheetTitle } from '@/components/ui/sheet';
import { useAppearance, useTheme } from '@/config/appearance-hooks';
import type { Container } from '@/config/appearance';
import { appearanceStore } from '@/config/stores';
import { DEFAULT_LAYOUT, LAYOUT_IDS, LAYOUTS } from '@/layouts/catalogue';
import { panelsStore, usePanels } from './chrome-store';
import { THEME_CHOICES } from './top-bar/theme-menu';

const WIDTHS: { value: Container; title: string }[] = [
  { value: 'auto', title: 'Varsayılan' },
  { value: 'fixed', title: 'Sabit' },
  { value: 'fluid', title: 'Tam genişlik' },
];

const choiceClass = (selected: boolean) =>
  cn(
    'flex cursor-pointer items-center justify-center gap-2 rounded-md border px-3 py-2 text-sm transition-colors',
    selected ? 'border-primary bg-primary/10 font-medium text-primary' : 'border-border hover:bg-accent',
    focusRing,
  );

function Section({ title, hint, children }: { title: string; hint?: string; children: React.ReactNode }) {
  return (
    <section className="flex flex-col gap-2.5 py-3">
      <div>
        <h3 className="m-0 text-sm font-semibold">{title}</h3>
        {hint && <p className="m-0 text-xs text-muted-foreground">{hint}</p>}
      </div>
      {children}
    </section>
  );
}

/** "Görünüm": theme, layout and content width; a new layout takes over at once. */
export function AppearancePanel() {
  const { appearance: open } = usePanels();
  const record = useAppearance();
  const theme = useTheme();
  const store = appearanceStore();
  const layout = LAYOUTS[record.layout];
  return (
    <Sheet open={open} onOpenChange={(next) => panelsStore.set({ appearance: next })}>
      <SheetContent size="sm" aria-describedby="appearance-description">
        <SheetHeader>
          <SheetTitle>Görünüm</SheetTitle>
          <SheetDescription id="appearance-description">Tema, yerleşim ve içerik genişliği tercihleriniz.</SheetDescription>
        </SheetHeader>
        <SheetBody className="divide-y divide-border">
          <Section title="Tema">
            <div role="radiogroup" aria-label="Tema" className="grid grid-cols-3 gap-2">
              {THEME_CHOICES.map(({ value, title, Icon }) => (
                <button key={value} type="button" role="radio" aria-checked={theme.choice === value} className={choiceClass(theme.choice === value)} onClick={() => theme.set(value)}>
                  <Icon aria-hidden className="size-4" />
                  {title}
                </button>
              ))}
            </div>
          </Section>
          <Section title="Yerleşim" hint="Seçim bu tarayıcıda saklanır.">
            <div role="radiogroup" aria-label="Yerleşim" className="flex flex-col gap-2">
              {LAYOUT_IDS.map((id) => {
                const entry = LAYOUTS[id];
                const selected = record.layout === id;
                return (
                  <button
                    key={id}
                    type="button"
                    role="radio"
                    aria-checked={selected}
                    data-layout-choice={id}
                    onClick={() => store.set({ layout: id })}
                    className={cn(
                      'flex cursor-pointer flex-col gap-1 rounded-lg border p-3 text-left transition-colors',
                      selected ? 'border-primary bg-primary/5' : 'border-border hover:bg-accent',
                      focusRing,
                    )}
                  >
                    <span className="flex items-center gap-2 text-sm font-medium">
                      {entry.name}
                      {id === DEFAULT_LAYOUT && <Badge>Varsayılan</Badge>}
                      {selected && (
                        <Badge tone="primary" className="ml-auto gap-1">
                          <Check aria-hidden className="size-3" />
                          Seçili
                        </Badge>
                      )}
                    </span>
                    <span className="text-xs text-muted-foreground">{entry.description}</span>
                  </button>
                );
              })}
            </div>
          </Section>
          <Section
            title="İçerik genişliği"
            hint={`Varsayılan, yerleşimin kendi genişliğidir (${layout.name}: ${layout.width === 'fixed' ? 'Sabit' : 'Tam genişlik'}).`}
          >
            <div role="radiogroup" aria-label="İçerik genişliği" className="grid grid-cols-3 gap-2">
              {WIDTHS.map(({ value, title }) => (
                <button key={value} type="button" role="radio" aria-checked={record.container === value} className={choiceClass(record.container === value)} onClick={() => store.set({ container: value })}>
                  {title}
                </button>
              ))}
            </div>
          </Section>
        </SheetBody>
        <SheetFooter>
          <Button
            variant="outline"
            onClick={() => {
              theme.set('system');
              store.reset();
            }}
          >
            <RotateCcw aria-hidden />
            Varsayılana dön
          </Button>
        </SheetFooter>
      </SheetContent>
    </Sheet>
  );
}
