import { useState } from 'react';
import { Button } from '@/components/ui/button';
import { Checkbox } from '@/components/ui/checkbox';
import { Dialog, DialogBody, DialogContent, DialogFooter, DialogHeader, DialogTitle } from '@/components/ui/dialog';
import { Label } from '@/components/ui/label';
import { notify } from '@/lib/toast';
import { copyPlan } from '../edits';
import type { TimetableModel } from '../types';
import { copyTargetsAll, copyTargetsOfClass } from './plan-rules';
import type { Builder } from './use-builder';
import type { Directory } from './use-directory';

export type CopyMode = 'from' | 'to';

/** "Başka şubeden kopyala" (one source into this branch) or "… planını başka şubelere uygula" (this plan onto targets). */
export function CopyDialog({ builder, model, directory, sectionKey, mode, onClose }: {
  builder: Builder;
  model: TimetableModel;
  directory: Directory;
  sectionKey: string;
  mode: CopyMode;
  onClose: () => void;
}) {
  const [chosen, setChosen] = useState<string[]>([]);
  const [teachers, setTeachers] = useState(true);
  const entries = directory.entries;
  const name = entries.find((e) => e.key === sectionKey)?.name ?? sectionKey;
  const planned = new Set(model.sections.filter((s) => s.plan.length > 0).map((s) => s.key));
  const options = entries.filter((e) => e.key !== sectionKey && (mode === 'to' ? e.known : planned.has(e.key)));
  const classes = [...new Map(options.map((e) => [e.classId, e.className])).entries()];
  const toggle = (key: string, on: boolean) => setChosen((c) => (mode === 'from' ? (on ? [key] : []) : on ? [...c, key] : c.filter((k) => k !== key)));
  const apply = () => {
    if (mode === 'from') {
      builder.change(copyPlan(model, chosen[0]!, [sectionKey], teachers));
      notify.success('Plan kopyalandı');
    } else {
      builder.change(copyPlan(model, sectionKey, chosen, teachers));
      notify.success(`Plan ${chosen.length} şubeye uygulandı`);
    }
    onClose();
  };
  return (
    <Dialog open onOpenChange={(open) => !open && onClose()}>
      <DialogContent size="lg">
        <DialogHeader>
          <DialogTitle>{mode === 'from' ? `${name}: başka şubeden kopyala` : `${name} planını başka şubelere uygula`}</DialogTitle>
        </DialogHeader>
        <DialogBody className="flex flex-col gap-3 text-sm">
          {options.length === 0 ? (
            <p>Henüz planı girilmiş başka şube yok.</p>
          ) : (
            <>
              {mode === 'to' && (
                <div className="flex flex-wrap gap-2">
                  <Button size="sm" variant="outline" onClick={() => setChosen(copyTargetsAll(entries, sectionKey))}>
                    Tümünü Seç
                  </Button>
                  {classes.map(([classId, className]) => (
                    <Button key={classId} size="sm" variant="outline" onClick={() => setChosen((c) => copyTargetsOfClass(entries, classId, sectionKey, c))}>
                      {`${className} Şubelerini Seç`}
                    </Button>
                  ))}
                  <Button size="sm" variant="ghost" onClick={() => setChosen([])}>
                    Temizle
                  </Button>
                </div>
              )}
              <ul className="grid max-h-72 grid-cols-2 gap-1 overflow-auto">
                {options.map((e) => (
                  <li key={e.key} className="flex items-center gap-2">
                    <Checkbox id={`copy-${e.key}`} checked={chosen.includes(e.key)} onCheckedChange={(v) => toggle(e.key, v === true)} />
                    <Label htmlFor={`copy-${e.key}`}>
                      {e.name}
                      {mode === 'to' && planned.has(e.key) && <span className="text-muted-foreground"> (mevcut planı değişir)</span>}
                    </Label>
                  </li>
                ))}
              </ul>
            </>
          )}
          <div className="flex items-start gap-2">
            <Checkbox id="copy-teachers" checked={teachers} onCheckedChange={(v) => setTeachers(v === true)} />
            <div>
              <Label htmlFor="copy-teachers">Öğretmenleri de kopyala</Label>
              <p className="text-xs text-muted-foreground">İşaretli değilse hedef şubede aynı dersin öğretmeni korunur, yoksa öğretmen boş gelir.</p>
            </div>
          </div>
          <p className="text-xs text-muted-foreground">
            Hedef şubenin planı kaynağın planıyla değiştirilir. Yerleşmiş dersler silinmez; planda karşılığı kalmayanlar “plan dışı ders” olarak listelenir.
          </p>
        </DialogBody>
        <DialogFooter>
          <Button variant="outline" onClick={onClose}>
            Vazgeç
          </Button>
          <Button disabled={chosen.length === 0} onClick={apply}>
            {mode === 'from' ? 'Kopyala' : 'Uygula'}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
