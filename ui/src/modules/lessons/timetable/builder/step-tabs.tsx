import type { ReactNode } from 'react';
import { Badge } from '@/components/ui/badge';
import { Tabs, TabsContent, TabsList, TabsTrigger } from '@/components/ui/tabs';
import { STEPS, type Badge as StepBadge, type StepKey } from './steps';

/** The five steps; while the solver runs only the schedule tab stays enabled. */
export function StepTabs({ step, badges, busy, onStep, children }: { step: StepKey; badges: Record<StepKey, StepBadge | null>; busy: boolean; onStep: (step: StepKey) => void; children: (step: StepKey) => ReactNode }) {
  return (
    <Tabs value={step} onValueChange={(value) => onStep(value as StepKey)}>
      <TabsList aria-label="Ders programı adımları" className="flex-wrap">
        {STEPS.map(({ key, label }) => {
          const badge = badges[key];
          return (
            <TabsTrigger key={key} value={key} disabled={busy && key !== 'schedule'} className="gap-2">
              {label}
              {badge && <Badge tone={badge.tone}>{badge.text}</Badge>}
            </TabsTrigger>
          );
        })}
      </TabsList>
      {STEPS.map(({ key, hint }) => (
        <TabsContent key={key} value={key} className="flex flex-col gap-4 pt-4">
          <p className="text-sm text-muted-foreground">{hint}</p>
          {step === key && children(key)}
        </TabsContent>
      ))}
    </Tabs>
  );
}
