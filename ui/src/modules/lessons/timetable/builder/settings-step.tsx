import { Minus, Plus, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { useConfirm } from '@/components/app/dialogs';
import { Button } from '@/components/ui/button';
import { cn } from '@/components/ui/cn';
import { Input } from '@/components/ui/input';
import { checkClassHours } from '../class-hours';
import { addRoom, deleteRoom, renameRoom, setClassHours, setWorkDays, updateTiming, type TimingPatch } from '../edits';
import { roomLoads } from '../stats';
import { DAY_NAMES, dayName, joinList, periodText } from '../text';
import type { TimetableModel } from '../types';
import { useFocusTarget } from './focus';
import { lessonsFromPeriod, lessonsOnDay, MAX_DAILY_PERIODS, planRowsUsingRoom, readCount, roomUseText } from './settings-rules';
import type { Builder } from './use-builder';
import type { Directory } from './use-directory';

interface StepProps {
  readonly builder: Builder;
  readonly model: TimetableModel;
}

function Heading({ children, note }: { children: string; note?: string }) {
  return (
    <h4 className="font-medium">
      {children}
      {note && <span className="ml-1 font-normal text-muted-foreground">{note}</span>}
    </h4>
  );
}

function WorkDays({ builder, model }: StepProps) {
  const confirm = useConfirm();
  const days = model.settings.workDays;
  const toggle = async (day: number) => {
    if (!days.includes(day)) return builder.change(setWorkDays(model, [...days, day]));
    const lessons = lessonsOnDay(model, day);
    if (lessons > 0) {
      const yes = await confirm({
        title: `${dayName(day)} kapatılsın mı?`,
        message: `${dayName(day)} günü programda ${lessons} ders saati var. Günü kapatırsanız bu dersler silinmez; "çalışılmayan günde ders" sorunu olarak listelenir ve başka güne taşımanız gerekir.`,
        confirmLabel: 'Günü Kapat',
      });
      if (!yes) return;
    }
    builder.change(setWorkDays(model, days.filter((d) => d !== day)));
  };
  return (
    <section className="flex flex-col gap-2" aria-label="Çalışma günleri">
      <Heading>Çalışma günleri</Heading>
      <div className="flex flex-wrap gap-2">
        {DAY_NAMES.map((name, day) => (
          <Button key={day} size="sm" variant={days.includes(day) ? 'primary' : 'outline'} aria-pressed={days.includes(day)} disabled={!builder.canEdit || builder.screen.busy} onClick={() => void toggle(day)}>
            {name}
          </Button>
        ))}
      </div>
      {days.length === 0 && <p className="text-destructive">En az bir çalışma günü seçin.</p>}
    </section>
  );
}

/** A number of at most three digits; each keystroke is an edit, one field one undo step. */
function DurationField({ label, hint, value, disabled, onValue }: { label: string; hint?: string; value: number; disabled: boolean; onValue: (n: number) => void }) {
  return (
    <label className="flex flex-col gap-1">
      <span>{label}</span>
      <Input inputMode="numeric" className="w-24" value={String(value)} disabled={disabled} onChange={(e) => onValue(readCount(e.currentTarget.value, 3))} />
      {hint && <span className="text-xs text-muted-foreground">{hint}</span>}
    </label>
  );
}

function ClassHours({ builder, model }: StepProps) {
  const confirm = useConfirm();
  const s = model.settings;
  const count = s.classHours.length;
  const off = !builder.canEdit || builder.screen.busy;
  const timing = (field: keyof TimingPatch, value: TimingPatch[keyof TimingPatch]) => builder.change(updateTiming(model, { [field]: value }), `timing-${field}`);
  const setCount = async (next: number) => {
    if (next < 0 || next > MAX_DAILY_PERIODS) return;
    const dropped = next < count ? lessonsFromPeriod(model, next) : 0;
    if (dropped > 0) {
      const yes = await confirm({
        title: 'Günlük ders sayısı azaltılsın mı?',
        message: `${count}. ders saatinde ${dropped} ders var. Ders sayısını azaltırsanız bu dersler silinmez; "tanımlı ders saatlerinin dışında" sorunu olarak listelenir.`,
        confirmLabel: 'Azalt',
      });
      if (!yes) return;
    }
    builder.change(updateTiming(model, {}, next));
  };
  const setHour = (index: number, field: 'startTime' | 'endTime', value: string) =>
    builder.change(setClassHours(model, s.classHours.map((h, i) => (i === index ? { ...h, [field]: value } : h))), `hour-${index}-${field}`);
  const warnings = checkClassHours(s.classHours);
  return (
    <section className="flex flex-col gap-3" aria-label="Ders saatleri">
      <Heading>Ders saatleri</Heading>
      <p className="text-muted-foreground">
        Süreleri girin; tablo kendiliğinden hesaplanır. Farklı bir saat gerekiyorsa tabloda elle düzeltebilirsiniz (süreleri yeniden değiştirirseniz tablo baştan hesaplanır).
      </p>
      <div className="flex flex-wrap items-start gap-4">
        <label className="flex flex-col gap-1">
          <span>İlk dersin başlangıcı</span>
          <Input type="time" className="w-32" value={s.dayStartTime} disabled={off} onChange={(e) => e.currentTarget.value && timing('dayStartTime', e.currentTarget.value)} />
        </label>
        <div className="flex flex-col gap-1">
          <span>Günlük ders sayısı</span>
          <div className="flex items-center gap-1">
            <Button size="icon-sm" variant="outline" aria-label="Ders sayısını azalt" disabled={off || count === 0} onClick={() => void setCount(count - 1)}>
              <Minus aria-hidden />
            </Button>
            <span className="w-8 text-center" aria-label="Günlük ders sayısı">
              {count}
            </span>
            <Button size="icon-sm" variant="outline" aria-label="Ders sayısını artır" disabled={off || count >= MAX_DAILY_PERIODS} onClick={() => void setCount(count + 1)}>
              <Plus aria-hidden />
            </Button>
          </div>
        </div>
        <DurationField label="Ders süresi (dk)" value={s.lessonDuration} disabled={off} onValue={(n) => timing('lessonDuration', n)} />
        <DurationField label="Teneffüs (dk)" value={s.breakTime} disabled={off} onValue={(n) => timing('breakTime', n)} />
        <DurationField label="Öğle arası kaçıncı dersten sonra" hint="0 yazarsanız öğle arası verilmez." value={s.lunchBreakAfter} disabled={off} onValue={(n) => timing('lunchBreakAfter', n)} />
        <DurationField label="Öğle arası süresi (dk)" value={s.lunchBreakDuration} disabled={off} onValue={(n) => timing('lunchBreakDuration', n)} />
      </div>
      {count === 0 ? (
        <p>Ders saati tanımlı değil. Günlük ders sayısını girin.</p>
      ) : (
        <>
          <table className="w-fit border-collapse">
            <thead>
              <tr>
                {['Ders', 'Başlangıç', 'Bitiş'].map((h) => (
                  <th key={h} className="border-b px-3 py-1 text-left">
                    {h}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {s.classHours.map((h, i) => (
                <tr key={i} className={cn(s.lunchBreakAfter > 0 && i + 1 === s.lunchBreakAfter && 'border-b-4 border-amber-400')}>
                  <td className="px-3 py-1">{periodText(i)}</td>
                  {(['startTime', 'endTime'] as const).map((field) => (
                    <td key={field} className="px-3 py-1">
                      <Input type="time" aria-label={`${i + 1}. ders ${field === 'startTime' ? 'başlangıç' : 'bitiş'}`} className="w-32" value={h[field]} disabled={off} onChange={(e) => setHour(i, field, e.currentTarget.value)} />
                    </td>
                  ))}
                </tr>
              ))}
            </tbody>
          </table>
          {warnings.length > 0 && (
            <div role="alert" className="flex flex-col gap-1 text-amber-800">
              <strong>Ders saatlerini denetleyin</strong>
              {warnings.map((w) => (
                <span key={w}>{w}</span>
              ))}
            </div>
          )}
          <div>
            <Button variant="outline" size="sm" disabled={off} onClick={() => builder.change(updateTiming(model, {}))}>
              Tabloyu Sürelerden Yeniden Hesapla
            </Button>
          </div>
        </>
      )}
    </section>
  );
}

function RoomRow({ builder, model, roomId, name, use, over }: StepProps & { roomId: string; name: string; use: string; over: boolean }) {
  const confirm = useConfirm();
  const [draft, setDraft] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  const off = !builder.canEdit || builder.screen.busy;
  const target = useFocusTarget<HTMLInputElement>(builder.screen.focus, (f) => f.step === 'settings' && f.room === roomId);
  const commit = () => {
    if (draft === null) return;
    const result = renameRoom(model, roomId, draft);
    setError(result.error);
    if (!result.error) {
      builder.change(result.model);
      setDraft(null);
    }
  };
  const remove = async () => {
    const rows = planRowsUsingRoom(model, roomId);
    if (rows > 0) {
      const yes = await confirm({
        title: `${name} silinsin mi?`,
        message: `Bu derslik ${rows} ders planı satırında seçili. Silerseniz bu derslerin dersliği “Derslik yok” olur; dersler ve program silinmez.`,
        confirmLabel: 'Dersliği Sil',
        tone: 'destructive',
      });
      if (!yes) return;
    }
    builder.change(deleteRoom(model, roomId));
  };
  return (
    <li className={cn('flex flex-wrap items-center gap-3', target.named && 'rounded-md bg-amber-50')}>
      <Input
        ref={target.ref}
        aria-label="Derslik adı"
        className="w-56"
        value={draft ?? name}
        disabled={off}
        onChange={(e) => setDraft(e.currentTarget.value)}
        onBlur={commit}
        onKeyDown={(e) => e.key === 'Enter' && commit()}
      />
      <span className={cn('text-sm', over ? 'text-destructive' : 'text-muted-foreground')}>{use}</span>
      <Button variant="destructive-ghost" size="icon-sm" aria-label={`${name} dersliğini sil`} disabled={off} onClick={() => void remove()}>
        <Trash2 aria-hidden />
      </Button>
      {error && <span className="text-sm text-destructive">{error}</span>}
    </li>
  );
}

function Rooms({ builder, model, directory }: StepProps & { directory: Directory }) {
  const [name, setName] = useState('');
  const [error, setError] = useState<string | null>(null);
  const loads = new Map(roomLoads(model).map((l) => [l.roomId, l]));
  const issues = (directory.checks.plan ?? []).filter((i) => i.code === 'room-over-capacity');
  const off = !builder.canEdit || builder.screen.busy;
  const add = () => {
    const result = addRoom(model, name);
    setError(result.error);
    if (result.roomId) {
      builder.change(result.model);
      setName('');
    }
  };
  return (
    <section className="flex flex-col gap-3" aria-label="Derslikler">
      <Heading note="(isteğe bağlı)">Derslikler</Heading>
      <p className="text-muted-foreground">
        Laboratuvar, spor salonu gibi aynı saatte tek dersin yapılabildiği yerleri ekleyin. Ders Planı adımında derse derslik seçerseniz program aynı dersliğe aynı saatte iki ders koymaz. Böyle bir yeriniz yoksa boş bırakın.
      </p>
      {issues.map((issue) => (
        <p key={issue.message} className="text-destructive">
          {issue.message}
        </p>
      ))}
      <ul className="flex flex-col gap-2">
        {model.settings.rooms.map((room) => (
          <RoomRow key={room.id} builder={builder} model={model} roomId={room.id} name={room.name} use={roomUseText(loads.get(room.id))} over={loads.get(room.id)?.overCapacity ?? false} />
        ))}
      </ul>
      <div className="flex flex-wrap items-center gap-2">
        <Input aria-label="Yeni derslik" placeholder="Örn. Fen Laboratuvarı" className="w-56" value={name} disabled={off} onChange={(e) => setName(e.currentTarget.value)} onKeyDown={(e) => e.key === 'Enter' && add()} />
        <Button variant="outline" disabled={off || !name.trim()} onClick={add}>
          <Plus aria-hidden />
          Derslik Ekle
        </Button>
        {error && <span className="text-sm text-destructive">{error}</span>}
      </div>
    </section>
  );
}

/** "Genel Ayarlar": work days, class hours and rooms. */
export function SettingsStep({ builder, model, directory }: StepProps & { directory: Directory }) {
  const { screen, patch, canEdit } = builder;
  return (
    <div className="flex flex-col gap-6 text-sm">
      {screen.workDaysDerived && !screen.daysConfirmed && (
        <div role="alert" className="flex flex-col gap-2 rounded-md border border-amber-400 bg-amber-50 p-3 text-amber-950">
          <strong>Çalışma günlerini onaylayın</strong>
          <p>
            {`Bu kayıtta çalışma günleri yazılı değildi; programda ders olan günlerden türetildi: ${joinList(model.settings.workDays.map(dayName))}. Yanlışsa aşağıdan düzeltin, doğruysa onaylayın.`}
          </p>
          {canEdit && (
            <div>
              <Button size="sm" onClick={() => patch({ daysConfirmed: true })}>
                Günler Doğru
              </Button>
            </div>
          )}
        </div>
      )}
      <WorkDays builder={builder} model={model} />
      <ClassHours builder={builder} model={model} />
      <Rooms builder={builder} model={model} directory={directory} />
    </div>
  );
}
