import { MultiSelect } from '@/components/app/filters';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import type { Id } from '@/lib/api';
import { reportOperationError } from '@/lib/query';
import { notify } from '@/lib/toast';
import { useEffect, useState } from 'react';
import { useParticipationDays } from '../hooks';
import { participationDays, WEEK_DAYS } from '../rules';

/** Every change is saved at once; the choice follows the loaded days whenever they change. */
export function DaysTab({ studentId }: { studentId: Id }) {
  const { query, save } = useParticipationDays(studentId);
  const [days, setDays] = useState<number[]>([]);
  useEffect(() => setDays(query.data ?? []), [query.data]);
  const change = async (values: unknown[]) => {
    const next = participationDays(values);
    setDays(next);
    try {
      await save.mutateAsync(next);
      notify.success('Katılım günleri başarıyla kaydedildi');
    } catch (error) {
      reportOperationError(error);
    }
  };
  return (
    <Card>
      <CardHeader>
        <CardTitle>Katılım Günleri</CardTitle>
      </CardHeader>
      <CardContent className="max-w-md">
        <MultiSelect
          aria-label="Katılım Günleri"
          value={days}
          options={WEEK_DAYS}
          loading={query.isLoading}
          placeholder="Katılım günlerini seçin"
          emptyText="Katılım günü bulunamadı"
          onChange={(values) => void change(values)}
        />
      </CardContent>
    </Card>
  );
}
