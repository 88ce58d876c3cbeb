import { useQuery } from '@tanstack/react-query';
import { Button } from '@/components/ui/button';
import { Spinner } from '@/components/ui/spinner';
import { formatDate } from '@/lib/format';
import { timetableQueries } from '../api';
import type { Builder } from './use-builder';

/** "Geçmiş": the saved versions with "Geri Yükle"; absent when the service keeps no history. */
export function HistoryPanel({ builder, companyId }: { builder: Builder; companyId: number }) {
  const history = useQuery({ ...timetableQueries().history(companyId), meta: { silent: true } });
  if (history.data === null) return null;
  return (
    <section className="flex flex-col gap-2" aria-label="Geçmiş">
      <h3 className="text-base font-semibold">Geçmiş</h3>
      <p className="text-sm text-muted-foreground">
        Her kayıtta programın bir önceki hâli burada saklanır (son 30 kayıt). Yanlış bir kayıttan sonra eski sürüme dönebilirsiniz.
      </p>
      {history.isPending ? (
        <p className="flex items-center gap-2 text-sm">
          <Spinner />
          Geçmiş yükleniyor…
        </p>
      ) : history.isError ? (
        <p className="flex items-center gap-2 text-sm text-destructive">
          Geçmiş listesi alınamadı.
          <Button variant="outline" size="sm" onClick={() => void history.refetch()}>
            Tekrar dene
          </Button>
        </p>
      ) : history.data.length === 0 ? (
        <p className="text-sm text-muted-foreground">Henüz saklanmış eski sürüm yok.</p>
      ) : (
        <ul className="flex flex-col divide-y rounded-md border">
          {history.data.map((entry) => {
            const date = formatDate(entry.saved_at, 'dateTime') || 'Tarih bilinmiyor';
            return (
              <li key={entry.id} className="flex items-center justify-between gap-3 px-3 py-2 text-sm">
                <span>
                  <strong>{date}</strong> · {entry.saved_by_name ? `Kaydeden: ${entry.saved_by_name}` : 'Kaydeden bilinmiyor'}
                </span>
                {builder.canEdit && (
                  <Button variant="outline" size="sm" disabled={!builder.savePossible} onClick={() => void builder.restore(entry.id, date)}>
                    Geri Yükle
                  </Button>
                )}
              </li>
            );
          })}
        </ul>
      )}
    </section>
  );
}
