import { useRef, useState } from 'react';
import { Badge } from '@/components/ui/badge';
import { Button } from '@/components/ui/button';
import { cn } from '@/components/ui/cn';
import { Input } from '@/components/ui/input';
import { setTeacherSettings, type TeacherPatch } from '../edits';
import { periodCount } from '../grid';
import { teacherSettingsOf } from '../loads';
import { teacherLoads, type TeacherLoad } from '../stats';
import { dayName } from '../text';
import type { Slot, TimetableModel } from '../types';
import { paintSlots, readLimit, slotClosed, teacherRows, toggleLine } from './teacher-rules';
import type { Builder } from './use-builder';
import type { Directory } from './use-directory';

interface TeacherProps {
  readonly builder: Builder;
  readonly model: TimetableModel;
  readonly directory: Directory;
}

function LimitField({ label, hint, value, disabled, onValue }: { label: string; hint: string; value: number | null; disabled: boolean; onValue: (n: number | null) => void }) {
  return (
    <label className="flex flex-col gap-1">
      <span>{label}</span>
      <Input inputMode="numeric" className="w-28" placeholder="Sınır yok" value={value === null ? '' : String(value)} disabled={disabled} onChange={(e) => onValue(readLimit(e.currentTarget.value))} />
      <span className="text-xs text-muted-foreground">{hint}</span>
    </label>
  );
}

/** Work days × periods: click toggles, press and move paints the start's new value, day and period buttons do a line. */
function Availability({ builder, model, teacherId }: { builder: Builder; model: TimetableModel; teacherId: string }) {
  const days = model.settings.workDays;
  const periods = Array.from({ length: periodCount(model) }, (_, p) => p);
  const unavailable = teacherSettingsOf(model, teacherId)?.unavailable ?? [];
  const off = !builder.canEdit || builder.screen.busy;
  const drag = useRef<{ closed: boolean; tag: string } | null>(null);
  const strokes = useRef(0);
  const set = (next: Slot[], tag?: string) => builder.change(setTeacherSettings(model, teacherId, { unavailable: next }), tag);
  if (days.length === 0 || periods.length === 0) {
    return <p>Önce Genel Ayarlar adımında çalışma günlerini ve ders saatlerini tanımlayın.</p>;
  }
  const start = (slot: Slot) => {
    if (off) return;
    strokes.current += 1;
    const closed = !slotClosed(unavailable, slot);
    drag.current = { closed, tag: `avail-${teacherId}-${strokes.current}` };
    set(paintSlots(unavailable, [slot], closed), drag.current.tag);
  };
  const enter = (slot: Slot) => {
    if (!drag.current || slotClosed(unavailable, slot) === drag.current.closed) return;
    set(paintSlots(unavailable, [slot], drag.current.closed), drag.current.tag);
  };
  const move = (event: React.KeyboardEvent, day: number, period: number) => {
    const d = days.indexOf(day);
    const next =
      event.key === 'ArrowRight' ? [day, Math.min(period + 1, periods.length - 1)] :
      event.key === 'ArrowLeft' ? [day, Math.max(period - 1, 0)] :
      event.key === 'ArrowDown' ? [days[Math.min(d + 1, days.length - 1)]!, period] :
      event.key === 'ArrowUp' ? [days[Math.max(d - 1, 0)]!, period] : null;
    if (!next) return;
    event.preventDefault();
    (event.currentTarget.closest('table')?.querySelector(`[data-slot="${next[0]}:${next[1]}"]`) as HTMLElement | null)?.focus();
  };
  return (
    <section className="flex flex-col gap-2" aria-label="Uygunluk" onPointerUp={() => (drag.current = null)} onPointerLeave={() => (drag.current = null)}>
      <div className="flex items-center gap-3">
        <h4 className="font-medium">Uygunluk</h4>
        <Button size="sm" variant="outline" disabled={off || unavailable.length === 0} onClick={() => set([])}>
          Hepsini Uygun Yap
        </Button>
      </div>
      <p className="text-muted-foreground">
        Öğretmenin derse giremeyeceği saatleri işaretleyin (tıklayın ya da basılı tutup sürükleyin). Gün adına tıklamak bütün günü, ders numarasına tıklamak o saati bütün günlerde kapatır.
      </p>
      <table className="w-fit select-none border-collapse">
        <thead>
          <tr>
            <th />
            {periods.map((p) => (
              <th key={p}>
                <Button size="sm" variant="ghost" disabled={off} onClick={() => set(toggleLine(unavailable, days.map((day) => ({ day, period: p }))))}>
                  {p + 1}
                </Button>
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {days.map((day) => (
            <tr key={day}>
              <th className="pr-2 text-left">
                <Button size="sm" variant="ghost" disabled={off} onClick={() => set(toggleLine(unavailable, periods.map((period) => ({ day, period }))))}>
                  {dayName(day)}
                </Button>
              </th>
              {periods.map((period) => {
                const closed = slotClosed(unavailable, { day, period });
                return (
                  <td key={period} className="p-0.5">
                    <button
                      type="button"
                      data-slot={`${day}:${period}`}
                      aria-label={`${dayName(day)} ${period + 1}. ders`}
                      aria-pressed={closed}
                      disabled={off}
                      className={cn('size-8 rounded border', closed ? 'border-destructive bg-[repeating-linear-gradient(45deg,#fecaca_0_4px,#fff_4px_8px)]' : 'bg-background hover:bg-accent')}
                      onPointerDown={(e) => {
                        e.preventDefault();
                        start({ day, period });
                      }}
                      onPointerEnter={() => enter({ day, period })}
                      onKeyDown={(e) => {
                        if (e.key === 'Enter' || e.key === ' ') {
                          e.preventDefault();
                          start({ day, period });
                          drag.current = null;
                        } else move(e, day, period);
                      }}
                    />
                  </td>
                );
              })}
            </tr>
          ))}
        </tbody>
      </table>
    </section>
  );
}

function SelectedTeacher({ builder, model, directory, teacherId, load }: TeacherProps & { teacherId: string; load: TeacherLoad | undefined }) {
  const settings = teacherSettingsOf(model, teacherId);
  const off = !builder.canEdit || builder.screen.busy;
  const teacher = directory.teachers.find((t) => t.id === teacherId);
  const limit = (field: keyof TeacherPatch) => (n: number | null) => builder.change(setTeacherSettings(model, teacherId, { [field]: n }), `teacher-${teacherId}-${field}`);
  const planned = load?.planned ?? 0;
  return (
    <div className="flex flex-col gap-4">
      <h4 className="text-base font-semibold">{teacher?.name ?? teacherId}</h4>
      <p>{`Planlanan ${planned} saat · programda ${load?.assigned ?? 0} saat`}</p>
      {load?.overLimit && <p className="text-destructive">{`Planlanan yük haftalık sınırı (${load.weeklyLimit} saat) aşıyor.`}</p>}
      {load && planned > load.availableCount && (
        <p className="text-destructive">{`Planlanan yük (${planned} saat) öğretmenin derse girebileceği saatleri (${load.availableCount}) aşıyor. Uygunluğu genişletin ya da planı azaltın.`}</p>
      )}
      <div className="flex flex-wrap gap-4">
        <LimitField label="Günde en çok ders" hint="Kesin kural: aşan yerleşim yapılmaz." value={settings?.maxDaily ?? null} disabled={off} onValue={limit('maxDaily')} />
        <LimitField label="Haftalık sınır (saat)" hint="Aşılırsa uyarı verilir." value={settings?.weeklyHours ?? null} disabled={off} onValue={limit('weeklyHours')} />
        <LimitField label="Peş peşe en çok ders" hint="Aşılırsa uyarı verilir." value={settings?.consecutiveLessons ?? null} disabled={off} onValue={limit('consecutiveLessons')} />
      </div>
      <Availability builder={builder} model={model} teacherId={teacherId} />
    </div>
  );
}

/** "Öğretmenler": the teachers with their loads, and the selected one's limits and availability. */
export function TeachersStep({ builder, model, directory }: TeacherProps) {
  const [query, setQuery] = useState('');
  if (directory.employeesFailed) {
    return <p className="text-sm">Öğretmen listesi yüklenemedi. Program görüntülenir ve kaydedilebilir; ancak öğretmen seçimi, denetim ve otomatik oluşturma çalışmaz.</p>;
  }
  if (directory.teachers.length === 0) {
    return (
      <div className="text-sm">
        <strong>Kayıtlı öğretmen yok</strong>
        <p>Personel listesinde görevi “Öğretmen” olan kimse bulunamadı. Önce personel ekranından öğretmenleri tanımlayın.</p>
      </div>
    );
  }
  const loads = new Map(teacherLoads(model, directory.teachers.map((t) => t.id)).map((l) => [l.teacherId, l]));
  const rows = teacherRows(directory.teachers, loads, query);
  const selected = builder.screen.teacher && directory.teachers.some((t) => t.id === builder.screen.teacher) ? builder.screen.teacher : (rows[0]?.id ?? null);
  return (
    <div className="flex flex-wrap gap-6 text-sm">
      <div className="flex w-[28rem] flex-col gap-2">
        <Input aria-label="Öğretmen ya da branş ara" placeholder="Öğretmen ya da branş ara" value={query} onChange={(e) => setQuery(e.currentTarget.value)} />
        <table className="w-full border-collapse" aria-label="Öğretmenler">
          <thead>
            <tr className="text-left">
              {['Öğretmen', 'Branş', 'Yük / sınır', 'Uygun saat'].map((h) => (
                <th key={h} className="border-b px-2 py-1 font-medium">
                  {h}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {rows.map((t) => {
              const load = loads.get(t.id);
              return (
                <tr
                  key={t.id}
                  aria-selected={t.id === selected}
                  className={cn('cursor-pointer hover:bg-accent', t.id === selected && 'bg-accent', load?.overloaded && 'text-destructive')}
                  onClick={() => builder.patch({ teacher: t.id })}
                >
                  <td className="px-2 py-1">
                    {t.name} {!t.active && <Badge>pasif</Badge>}
                  </td>
                  <td className="px-2 py-1">{t.major}</td>
                  <td className="px-2 py-1">{`${load?.planned ?? 0} / ${load?.weeklyLimit ?? '—'}`}</td>
                  <td className="px-2 py-1">{load?.availableCount ?? 0}</td>
                </tr>
              );
            })}
          </tbody>
        </table>
      </div>
      {selected && <SelectedTeacher builder={builder} model={model} directory={directory} teacherId={selected} load={loads.get(selected)} />}
    </div>
  );
}
