import { ImageIcon } from 'lucide-react';
import { useState } from 'react';
import { Badge } from '@/components/ui/badge';
import { Button } from '@/components/ui/button';
import { Card, CardContent } from '@/components/ui/card';
import { Dialog, DialogContent, DialogHeader, DialogTitle } from '@/components/ui/dialog';
import { formatDate } from '@/lib/format';
import type { FormListItem } from '../api';

export interface FormCardProps {
  form: FormListItem;
  imageUrl: string;
  canEdit: boolean;
  canArchive: boolean;
  onOpen: () => void;
  onArchive: () => void;
}

const examCount = (value: FormListItem['exam_count']) => {
  const n = typeof value === 'number' ? value : Number(value);
  return Number.isFinite(n) ? n : 0;
};

export function FormCard({ form, imageUrl, canEdit, canArchive, onOpen, onArchive }: FormCardProps) {
  const [enlarged, setEnlarged] = useState(false);
  const lessons = form.summary?.lessons ?? [];
  const used = examCount(form.exam_count);
  const name = form.name || 'İsimsiz form';
  return (
    <Card className="flex flex-col overflow-hidden" data-testid="optical-form-card">
      <div className="flex h-40 items-center justify-center bg-muted">
        {imageUrl ? (
          <button type="button" className="h-full w-full cursor-zoom-in" onClick={() => setEnlarged(true)} aria-label={`${name} görselini büyüt`}>
            <img src={imageUrl} alt="" className="h-full w-full object-contain" />
          </button>
        ) : (
          <ImageIcon className="size-10 text-muted-foreground" aria-hidden />
        )}
      </div>
      <CardContent className="flex flex-1 flex-col gap-2 pt-4">
        <div className="flex items-start justify-between gap-2">
          <h3 className="m-0 text-base font-semibold">{name}</h3>
          <Badge tone={form.status === 'calibrated' ? 'success' : 'warning'}>{form.status === 'calibrated' ? 'Yayında' : 'Taslak'}</Badge>
        </div>
        <p className="m-0 text-sm text-muted-foreground">
          {lessons.length > 0
            ? `${lessons.length} ders · ${form.summary?.totalQuestions ?? 0} soru${form.exam_type ? ` · ${form.exam_type.toLocaleUpperCase('tr-TR')}` : ''}`
            : 'Alan tanımı eksik'}
        </p>
        {lessons.length > 0 && (
          <ul className="m-0 flex list-none flex-wrap gap-1 p-0" aria-label="Dersler">
            {lessons.slice(0, 6).map((lesson, i) => (
              <li key={i}><Badge tone="secondary">{`${lesson.name} (${lesson.questionCount})`}</Badge></li>
            ))}
          </ul>
        )}
        <p className="m-0 mt-auto text-xs text-muted-foreground">
          {used > 0 ? `${used} sınavda kullanıldı` : 'Henüz sınavda kullanılmadı'}
          {form.updated_at ? ` · ${formatDate(form.updated_at)}` : ''}
        </p>
        {form.has_design ? (
          <div className="flex gap-2">
            {canEdit && (
              <Button size="sm" variant="outline" onClick={onOpen}>
                {form.status === 'calibrated' ? 'Görüntüle / Düzenle' : 'Tanımlamayı Sürdür'}
              </Button>
            )}
            {canArchive && <Button size="sm" variant="ghost" onClick={onArchive}>Arşivle</Button>}
          </div>
        ) : (
          <p className="m-0 text-xs text-info">Tarvona tarafından tanımlandı — düzenlenemez, sınavlarda kullanılabilir.</p>
        )}
      </CardContent>
      {enlarged && (
        <Dialog open onOpenChange={setEnlarged}>
          <DialogContent size="lg">
            <DialogHeader><DialogTitle>{name}</DialogTitle></DialogHeader>
            <img src={imageUrl} alt={name} className="max-h-[75vh] w-full object-contain" />
          </DialogContent>
        </Dialog>
      )}
    </Card>
  );
}
