import { Clock, Lock, RefreshCw, TriangleAlert } from 'lucide-react';
import { Button } from '@/components/ui/button';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { sectionStateOf } from '../file-rules';

/** A personnel-file section whose read failed: it says why in place, the rest of the page stays. */
export function SectionStateCard({ title, error, onRetry }: { title?: string; error: unknown; onRetry: () => void }) {
  const state = sectionStateOf(error);
  const Icon = state.kind === 'unavailable' ? Clock : state.kind === 'forbidden' ? Lock : TriangleAlert;
  return (
    <Card data-section-state={state.kind}>
      {title && (
        <CardHeader>
          <CardTitle>{title}</CardTitle>
        </CardHeader>
      )}
      <CardContent className="flex flex-col items-center gap-2 py-8 text-center">
        <Icon className="size-6 text-muted-foreground" aria-hidden />
        {state.kind === 'unavailable' && <p className="font-medium">{state.title}</p>}
        <p className="max-w-md text-sm text-muted-foreground">{state.message}</p>
        {state.kind === 'failed' && (
          <Button variant="outline" onClick={onRetry}>
            <RefreshCw aria-hidden />
            Tekrar Dene
          </Button>
        )}
      </CardContent>
    </Card>
  );
}
