import type { UseQueryResult } from '@tanstack/react-query';
import { Badge, type BadgeTone } from '@/components/ui/badge';
import { Button } from '@/components/ui/button';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { Skeleton } from '@/components/ui/skeleton';
import { cn } from '@/components/ui/cn';
import { formatDate, formatPhone } from '@/lib/format';
import type { Employee, Overview } from '../api';
import { CONTRACT_TYPES, DOCUMENT_TYPES, eventLines, figureCards, labelOf, maskIdentity, recentLines, type FigureCard } from '../file-rules';
import { InfoLine } from './info-line';
import { SectionStateCard } from './section-state';

const TONE_TEXT: Partial<Record<BadgeTone, string>> = {
  success: 'text-success', warning: 'text-warning', destructive: 'text-destructive', secondary: 'text-muted-foreground',
};

function Figure({ card }: { card: FigureCard }) {
  return (
    <Card data-figure={card.key}>
      <CardContent className="flex flex-col gap-1 pt-5">
        <span className="text-sm text-muted-foreground">{card.title}</span>
        <span className={cn('text-2xl font-semibold', card.tone && TONE_TEXT[card.tone])}>{card.value}</span>
        <span className="text-xs text-muted-foreground">{card.hint}</span>
      </CardContent>
    </Card>
  );
}

function PersonCard({ employee, overview }: { employee: Employee; overview: Overview | undefined }) {
  return (
    <Card>
      <CardHeader>
        <CardTitle>Personel Bilgileri</CardTitle>
      </CardHeader>
      <CardContent>
        <dl className="m-0 grid gap-3 sm:grid-cols-2">
          <InfoLine label="Personel ID">{employee.unique_id}</InfoLine>
          <InfoLine label="Telefon No">{formatPhone(employee.phone)}</InfoLine>
          <InfoLine label="Mail Adresi">{employee.email}</InfoLine>
          <InfoLine label="TC Kimlik No">{employee.identity_masked ?? maskIdentity(employee.identity)}</InfoLine>
          <InfoLine label="Sözleşme">{labelOf(CONTRACT_TYPES, overview?.profile?.contract_type)}</InfoLine>
          <InfoLine label="İşe Giriş">{formatDate(overview?.profile?.start_date)}</InfoLine>
          <InfoLine label="Adres">{employee.address}</InfoLine>
          <InfoLine label="Açıklama">{employee.description}</InfoLine>
        </dl>
      </CardContent>
    </Card>
  );
}

function Empty({ title, text }: { title: string; text: string }) {
  return (
    <div className="py-6 text-center">
      <p className="font-medium">{title}</p>
      <p className="text-sm text-muted-foreground">{text}</p>
    </div>
  );
}

function UpcomingCard({ overview, onDocuments }: { overview: Overview; onDocuments?: () => void }) {
  const missing = overview.documents?.missing ?? [];
  const lines = eventLines(overview.upcoming);
  return (
    <Card>
      <CardHeader>
        <CardTitle>Yaklaşan Olaylar</CardTitle>
        <p className="text-sm text-muted-foreground">İzinler, belge bitişleri ve önemli tarihler</p>
      </CardHeader>
      <CardContent className="flex flex-col gap-3">
        {missing.length > 0 && (
          <div className="flex items-start justify-between gap-3 rounded-md border border-destructive/40 bg-destructive/5 p-3 text-sm">
            <div>
              <p className="font-medium">{`${missing.length} zorunlu belge eksik`}</p>
              <p className="text-muted-foreground">{missing.map((type) => labelOf(DOCUMENT_TYPES, type)).join(', ')}</p>
            </div>
            {onDocuments && (
              <Button size="sm" variant="outline" onClick={onDocuments}>
                Belgeler
              </Button>
            )}
          </div>
        )}
        {lines.length === 0 && missing.length === 0 ? (
          <Empty title="Yaklaşan bir olay yok" text="Planlı izin, süresi dolan belge ya da yaklaşan tarih bulunmuyor." />
        ) : (
          <ul className="m-0 flex list-none flex-col gap-2 p-0" aria-label="Yaklaşan Olaylar">
            {lines.map((line) => (
              <li key={line.key} className="flex items-center gap-3 text-sm">
                <Badge tone={line.tone}>{line.date}</Badge>
                <span className="flex min-w-0 flex-col">
                  <span className="font-medium">{line.title}</span>
                  <span className="text-muted-foreground">{line.text}</span>
                </span>
              </li>
            ))}
          </ul>
        )}
      </CardContent>
    </Card>
  );
}

function RecentCard({ overview }: { overview: Overview }) {
  const lines = recentLines(overview.recent);
  return (
    <Card>
      <CardHeader>
        <CardTitle>Son Hareketler</CardTitle>
        <p className="text-sm text-muted-foreground">Bu personelle ilgili son İK kayıtları</p>
      </CardHeader>
      <CardContent>
        {lines.length === 0 ? (
          <Empty title="Henüz hareket yok" text="İzin, belge, zimmet, not ve değerlendirme kayıtları burada sıralanır." />
        ) : (
          <ul className="m-0 flex list-none flex-col gap-3 p-0" aria-label="Son Hareketler">
            {lines.map((line) => (
              <li key={line.key} className="flex flex-col text-sm">
                <span className="flex flex-wrap justify-between gap-2">
                  <span className="font-medium">{line.title}</span>
                  {line.detail && <span>{line.detail}</span>}
                </span>
                <span className="text-xs text-muted-foreground">{line.when}</span>
              </li>
            ))}
          </ul>
        )}
      </CardContent>
    </Card>
  );
}

/** "Genel Bakış": without the overview only the employee's own card and the section's state. */
export function OverviewTab({ employee, overview, today, onDocuments }: {
  employee: Employee;
  overview: UseQueryResult<Overview>;
  today: string;
  onDocuments?: () => void;
}) {
  if (overview.isLoading) return <Skeleton className="h-64" />;
  if (!overview.data) {
    return (
      <div className="grid items-start gap-5 lg:grid-cols-2">
        <PersonCard employee={employee} overview={undefined} />
        <SectionStateCard title="İK Özeti" error={overview.error} onRetry={() => void overview.refetch()} />
      </div>
    );
  }
  const data = overview.data;
  return (
    <div className="flex flex-col gap-5">
      <div className="grid gap-4 sm:grid-cols-3 xl:grid-cols-5">
        {figureCards(data, today).map((card) => (
          <Figure key={card.key} card={card} />
        ))}
      </div>
      <div className="grid items-start gap-5 lg:grid-cols-3">
        <PersonCard employee={employee} overview={data} />
        <UpcomingCard overview={data} onDocuments={onDocuments} />
        <RecentCard overview={data} />
      </div>
    </div>
  );
}
