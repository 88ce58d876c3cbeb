import type { ReactNode } from 'react';

/** A labelled value of a detail card; "—" when empty. */
export function InfoLine({ label, children }: { label: string; children: ReactNode }) {
  const empty = children == null || children === '';
  return (
    <div className="flex flex-col gap-0.5 text-sm">
      <dt className="text-muted-foreground">{label}</dt>
      <dd className="m-0 break-words">{empty ? '—' : children}</dd>
    </div>
  );
}
