import { Pencil } from 'lucide-react';
import { Button } from '@/components/ui/button';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { useCan } from '@/auth/hooks';
import { ROLE } from '@/lib/permissions';
import type { Registration } from '../../api';
import { detailRows } from '../detail-rows';

export function DetailsTab({ record, onEdit }: { record: Registration; onEdit: () => void }) {
  const mayEdit = useCan(ROLE.APPLICATIONS_EDIT);
  return (
    <Card>
      <CardHeader className="flex flex-row items-center justify-between gap-3">
        <CardTitle>Kayıt Detayları</CardTitle>
        {mayEdit && (
          <Button variant="outline" size="sm" onClick={onEdit}>
            <Pencil aria-hidden />
            Düzenle
          </Button>
        )}
      </CardHeader>
      <CardContent>
        <dl className="m-0 grid grid-cols-1 gap-x-6 gap-y-3 sm:grid-cols-2">
          {detailRows(record).map((row) => (
            <div key={row.label} className="flex flex-col gap-0.5 text-sm" data-detail-row={row.label}>
              <dt className="text-muted-foreground">{row.label}</dt>
              <dd className="m-0 break-words font-medium">{row.value || '-'}</dd>
            </div>
          ))}
        </dl>
      </CardContent>
    </Card>
  );
}
