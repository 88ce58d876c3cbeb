import { useState } from 'react';
import { Button } from '@/components/ui/button';
import { Checkbox } from '@/components/ui/checkbox';
import { Dialog, DialogBody, DialogContent, DialogFooter, DialogHeader, DialogTitle } from '@/components/ui/dialog';
import { Label } from '@/components/ui/label';
import { sharedLessonOf } from '../derived';
import { leaveShare, sharePlanItem } from '../edits';
import type { PlanItem, TimetableModel } from '../types';
import { shareLabel } from './plan-rules';
import type { Builder } from './use-builder';
import type { Directory } from './use-directory';

/** "<subject>: başka şubeyle ortak yap": checked branches join the shared lesson, unchecked ones leave it. */
export function ShareDialog({ builder, model, directory, sectionKey, item, onClose }: {
  builder: Builder;
  model: TimetableModel;
  directory: Directory;
  sectionKey: string;
  item: PlanItem;
  onClose: () => void;
}) {
  const shared = sharedLessonOf(model, sectionKey, item);
  const members = (shared?.members ?? []).filter((m) => m.sectionKey !== sectionKey);
  const initial = members.map((m) => m.sectionKey);
  const [chosen, setChosen] = useState<string[]>(initial);
  const name = directory.entries.find((e) => e.key === sectionKey)?.name ?? sectionKey;
  const others = directory.entries.filter((e) => e.known && e.key !== sectionKey);
  const changed = chosen.length !== initial.length || chosen.some((k) => !initial.includes(k));
  const apply = () => {
    let next = model;
    for (const m of members) if (!chosen.includes(m.sectionKey)) next = leaveShare(next, m.sectionKey, m.item.id);
    const added = chosen.filter((k) => !initial.includes(k));
    if (added.length > 0) next = sharePlanItem(next, sectionKey, item.id, added);
    builder.change(next);
    onClose();
  };
  return (
    <Dialog open onOpenChange={(open) => !open && onClose()}>
      <DialogContent size="lg">
        <DialogHeader>
          <DialogTitle>{`${item.subject || 'Adsız ders'}: başka şubeyle ortak yap`}</DialogTitle>
        </DialogHeader>
        <DialogBody className="flex flex-col gap-3 text-sm">
          <p>Ortak ders, birden çok şubenin aynı saatte aynı öğretmenle birlikte yaptığı tek derstir (ör. iki şubenin birleştiği beden eğitimi).</p>
          <p className="font-medium">{`${name} bu dersi hangi şubelerle birlikte yapacak?`}</p>
          <ul className="grid max-h-72 grid-cols-2 gap-1 overflow-auto">
            {others.map((e) => (
              <li key={e.key} className="flex items-center gap-2">
                <Checkbox
                  id={`share-${e.key}`}
                  checked={chosen.includes(e.key)}
                  onCheckedChange={(v) => setChosen((c) => (v === true ? [...c, e.key] : c.filter((k) => k !== e.key)))}
                />
                <Label htmlFor={`share-${e.key}`}>
                  {e.name} <span className="text-muted-foreground">{shareLabel(model, sectionKey, item, e.key)}</span>
                </Label>
              </li>
            ))}
          </ul>
          <p className="text-xs text-muted-foreground">
            Ortak dersin öğretmeni, haftalık saati ve dersliği bütün şubelerde aynıdır; birinde yaptığınız değişiklik hepsine uygulanır. Programda daha önce yerleşmiş saatler şubeler arasında farklıysa “Sorunlar” listesi bunu bildirir; en kolayı Program adımında yeniden oluşturmaktır.
          </p>
        </DialogBody>
        <DialogFooter>
          <Button variant="outline" onClick={onClose}>
            Vazgeç
          </Button>
          <Button disabled={!changed} onClick={apply}>
            Uygula
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
