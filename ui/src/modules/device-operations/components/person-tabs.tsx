import type { ReactNode } from 'react';
import { Badge } from '@/components/ui/badge';
import { Tabs, TabsList, TabsTrigger } from '@/components/ui/tabs';
import type { PersonTab } from '../api';

/** Students and staff as two tabs, each with an optional count badge. */
export function PersonTabs({ value, onChange, labels, counts, children }: {
  value: PersonTab;
  onChange: (tab: PersonTab) => void;
  labels: Record<PersonTab, string>;
  counts?: Partial<Record<PersonTab, number>>;
  children?: ReactNode;
}) {
  return (
    <Tabs value={value} onValueChange={(v) => onChange(v as PersonTab)}>
      <TabsList>
        {(['students', 'employees'] as const).map((tab) => (
          <TabsTrigger key={tab} value={tab} className="gap-2">
            {labels[tab]}
            {counts?.[tab] !== undefined && <Badge tone="primary">{counts[tab]}</Badge>}
          </TabsTrigger>
        ))}
      </TabsList>
      {children}
    </Tabs>
  );
}
