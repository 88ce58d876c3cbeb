import { useMemo, useState } from 'react';
import { useConfirm } from '@/components/app/dialogs';
import { Button } from '@/components/ui/button';
import { Checkbox } from '@/components/ui/checkbox';
import { cn } from '@/components/ui/cn';
import { Dialog, DialogBody, DialogContent, DialogFooter, DialogHeader, DialogTitle } from '@/components/ui/dialog';
import { Label } from '@/components/ui/label';
import { Switch } from '@/components/ui/switch';
import type { Id } from '@/lib/api';
import { formatDate, formatPhone } from '@/lib/format';
import { notify } from '@/lib/toast';
import type { PastRollCall, PastStudent, UpdateAnswer } from '../api';
import { diffSentence, editDiff, editRows, initialAbsent } from '../past-edit';

const shownDay = (rollCall: PastRollCall | null) => (rollCall ? formatDate(rollCall.examination_date, 'date') : '');

function StudentTable({ title, students }: { title: string; students: PastStudent[] }) {
  return (
    <section className="flex flex-col gap-2" aria-label={title}>
      <h3 className="m-0 text-sm font-semibold">{title}</h3>
      <table className="w-full text-sm">
        <thead className="text-left">
          <tr>
            <th className="py-1">T.C Kimlik Numarası</th>
            <th className="py-1">Adı Soyadı</th>
            <th className="py-1">Veli Telefon Numarası</th>
          </tr>
        </thead>
        <tbody>
          {students.map((s) => (
            <tr key={String(s.id)}>
              <td className="py-1">{s.identity ?? '-'}</td>
              <td className="py-1">{s.name_lastname ?? '-'}</td>
              <td className="py-1">{s.parent_phone ? <a className="text-primary underline" href={`tel:+90${s.parent_phone}`}>{formatPhone(s.parent_phone)}</a> : '-'}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </section>
  );
}

export function PastDetailDialog({ rollCall, onClose }: { rollCall: PastRollCall | null; onClose: () => void }) {
  return (
    <Dialog open={rollCall !== null} onOpenChange={(open) => !open && onClose()}>
      <DialogContent size="lg" aria-describedby={undefined}>
        <DialogHeader>
          <DialogTitle>{shownDay(rollCall)} Tarihli Yoklama Detayları</DialogTitle>
        </DialogHeader>
        <DialogBody className="flex flex-col gap-4">
          <StudentTable title="Derse Katılanlar" students={rollCall?.income ?? []} />
          <StudentTable title="Derse Katılmayanlar" students={rollCall?.registration ?? []} />
        </DialogBody>
      </DialogContent>
    </Dialog>
  );
}

export interface PastEditProps {
  rollCall: PastRollCall | null;
  branch: Id | '';
  onClose: () => void;
  onSave: (body: { absent_registration_ids: Id[]; send_notification: boolean }) => Promise<UpdateAnswer>;
}

function EditBody({ rollCall, branch, onClose, onSave }: PastEditProps & { rollCall: PastRollCall }) {
  const confirm = useConfirm();
  const rows = useMemo(() => editRows(rollCall), [rollCall]);
  const [absent, setAbsent] = useState<ReadonlySet<string>>(() => initialAbsent(rows));
  const [sendNotification, setSendNotification] = useState(true);
  const [saving, setSaving] = useState(false);
  const diff = editDiff(rows, absent);
  const toggle = (key: string, on: boolean) =>
    setAbsent((current) => {
      const next = new Set(current);
      if (on) next.add(key);
      else next.delete(key);
      return next;
    });
  const save = async () => {
    const answer = await onSave({ absent_registration_ids: diff.absentIds, send_notification: sendNotification });
    notify.success(`Yoklama güncellendi (${answer.added} eklendi, ${answer.removed} kaldırıldı).`);
    onClose();
  };
  const submit = () => {
    if (!sendNotification) {
      setSaving(true);
      // A failure is reported by the change itself; the dialog keeps the ticks.
      void save().catch(() => undefined).finally(() => setSaving(false));
      return;
    }
    void confirm({
      title: 'Yoklamayı Güncelle',
      message: `Yoklama güncellenecek ve yeni yok yazılan **${diff.added}** öğrencinin velilerine bildirim / SMS gönderilecek. Devam etmek istiyor musunuz?`,
      confirmLabel: 'Güncelle',
      tone: 'primary',
      onConfirm: save,
    });
  };
  return (
    <>
      <DialogBody className="flex flex-col gap-3">
        <p className="m-0 text-sm text-muted-foreground">
          Yok yazılacak öğrencileri işaretleyin. İşareti kaldırılan öğrencilerin yok kaydı silinir, yeni işaretlenenler yok yazılır.
        </p>
        {branch === '' && <p className="m-0 text-sm text-destructive">Şube bilgisi bulunamadı. Lütfen listeyi şube seçerek yeniden filtreleyin.</p>}
        <div className="flex items-center gap-2">
          <Switch id="past-edit-notify" checked={sendNotification} onCheckedChange={setSendNotification} />
          <Label htmlFor="past-edit-notify">Yeni yok yazılan öğrencilerin velilerine bildirim gönder</Label>
        </div>
        <table className="w-full text-sm" data-past-edit="">
          <thead className="text-left">
            <tr>
              <th className="py-1">Yok</th>
              <th className="py-1">Adı Soyadı</th>
              <th className="py-1">T.C Kimlik Numarası</th>
            </tr>
          </thead>
          <tbody>
            {rows.map(({ student }) => {
              const key = String(student.id);
              return (
                <tr key={key} data-student={key} data-changed={diff.changed.has(key) ? '' : undefined} className={cn(diff.changed.has(key) && 'bg-warning/15')}>
                  <td className="py-1">
                    <Checkbox aria-label={`${student.name_lastname ?? ''} yok`} checked={absent.has(key)} onCheckedChange={(v) => toggle(key, v === true)} />
                  </td>
                  <td className="py-1">{student.name_lastname ?? '-'}</td>
                  <td className="py-1">{student.identity ?? '-'}</td>
                </tr>
              );
            })}
          </tbody>
        </table>
        <p className="m-0 text-sm font-medium">{diffSentence(diff)}</p>
      </DialogBody>
      <DialogFooter>
        <Button variant="outline" onClick={onClose}>
          Vazgeç
        </Button>
        <Button busy={saving} disabled={diff.changed.size === 0 || branch === ''} onClick={submit}>
          Kaydet
        </Button>
      </DialogFooter>
    </>
  );
}

export function PastEditDialog(props: PastEditProps) {
  const { rollCall, onClose } = props;
  return (
    <Dialog open={rollCall !== null} onOpenChange={(open) => !open && onClose()}>
      <DialogContent size="lg" aria-describedby={undefined}>
        <DialogHeader>
          <DialogTitle>{shownDay(rollCall)} Tarihli Yoklama Düzenleme</DialogTitle>
        </DialogHeader>
        {rollCall && <EditBody {...props} rollCall={rollCall} key={`${rollCall.examination_date}`} />}
      </DialogContent>
    </Dialog>
  );
}
