import { ChevronDown, ChevronRight } from 'lucide-react';
import { SelectInput } from '@/components/app/filters';
import { Badge } from '@/components/ui/badge';
import { Button } from '@/components/ui/button';
import { Card, CardContent } from '@/components/ui/card';
import { Input } from '@/components/ui/input';
import { Label } from '@/components/ui/label';
import { needsCheck, type BlockKind, type DesignerBlock } from '../geometry';
import { BLOCK_KINDS, kindOptions } from '../kinds';
import type { BlockEdit } from '../state';

export interface BlockCardProps {
  block: DesignerBlock;
  open: boolean;
  readOnly: boolean;
  onToggle: () => void;
  onEdit: (edit: BlockEdit) => void;
  onDelete: () => void;
}

const fixed = (value: number) => (Math.round(value * 10) / 10).toLocaleString('tr-TR');

export function BlockCard({ block, open, readOnly, onToggle, onEdit, onDelete }: BlockCardProps) {
  const kind = BLOCK_KINDS[block.kind];
  const check = needsCheck(block);
  const id = `block-${block.key}`;
  return (
    <Card data-testid="block-card" data-block-key={block.key}>
      <button type="button" className="flex w-full items-center gap-2 px-4 py-3 text-left" onClick={onToggle} aria-expanded={open}>
        {open ? <ChevronDown className="size-4" aria-hidden /> : <ChevronRight className="size-4" aria-hidden />}
        <Badge tone={kind.tone}>{kind.label}</Badge>
        <span className="min-w-0 flex-1 truncate text-sm font-medium">{block.label || 'İsimsiz'}</span>
        <span className="text-xs whitespace-nowrap text-muted-foreground">
          {`${block.fieldCount} satır × ${block.bubbleCount} şık`}
          {check && <span className="text-warning"> • kontrol edin</span>}
        </span>
      </button>
      {open && (
        <CardContent className="flex flex-col gap-3">
          <div className="flex flex-col gap-1.5">
            <Label htmlFor={`${id}-kind`}>Alan Tipi</Label>
            <SelectInput
              id={`${id}-kind`}
              value={block.kind}
              options={kindOptions()}
              disabled={readOnly}
              onChange={(value) => value != null && onEdit({ kind: 'kind', value: value as BlockKind })}
            />
          </div>
          {block.kind === 'question' && (
            <>
              <div className="flex flex-col gap-1.5">
                <Label htmlFor={`${id}-label`}>Ders Adı</Label>
                <Input id={`${id}-label`} required value={block.label} placeholder="Türkçe, Matematik..." disabled={readOnly} aria-invalid={block.label.trim() === '' || undefined}
                  onChange={(e) => onEdit({ kind: 'label', value: e.target.value })} />
              </div>
              <div className="flex flex-col gap-1.5">
                <Label htmlFor={`${id}-coefficient`}>Puan Katsayısı</Label>
                <Input id={`${id}-coefficient`} type="number" step="0.0001" min="0" value={block.coefficient ?? ''} placeholder="Boş: standart katsayı" disabled={readOnly}
                  onChange={(e) => onEdit({ kind: 'coefficient', value: e.target.value })} />
                <p className="m-0 text-xs text-muted-foreground">Puan = net × katsayı. Boş bırakırsanız bilinen dersler için standart katsayı, tanınmayan dersler için 1 kullanılır.</p>
              </div>
            </>
          )}
          <div className="grid grid-cols-2 gap-3">
            <div className="flex flex-col gap-1.5">
              <Label htmlFor={`${id}-fields`}>{block.kind === 'question' ? 'Soru Sayısı' : 'Hane/Satır'}</Label>
              <Input id={`${id}-fields`} type="number" min="1" step="1" value={block.fieldCount} disabled={readOnly}
                onChange={(e) => onEdit({ kind: 'count', field: 'fieldCount', value: e.target.value })} />
            </div>
            <div className="flex flex-col gap-1.5">
              <Label htmlFor={`${id}-bubbles`}>Şık Sayısı</Label>
              <Input id={`${id}-bubbles`} type="number" min="1" step="1" value={block.bubbleCount} disabled={readOnly}
                onChange={(e) => onEdit({ kind: 'count', field: 'bubbleCount', value: e.target.value })} />
            </div>
          </div>
          <p className="m-0 text-xs text-muted-foreground">
            {`Konum ${fixed(block.origin[0])},${fixed(block.origin[1])} • aralık ${fixed(block.bubblesGap)}/${fixed(block.labelsGap)} • ${block.direction === 'vertical' ? 'dikey' : 'yatay'}`}
          </p>
          {check && (
            <p className="m-0 rounded-md bg-warning/10 p-2 text-xs text-warning" role="alert">
              Tespit bu alandan emin değil. Formdaki gerçek satır/sütun sayısını yazın — aralık otomatik düzeltilir ve blok tuvalde doğru yere oturur.
            </p>
          )}
          {!readOnly && <Button variant="destructive-ghost" size="sm" className="self-start" onClick={onDelete}>Sil</Button>}
        </CardContent>
      )}
    </Card>
  );
}
