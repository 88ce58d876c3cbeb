import { Copy, Ellipsis, Plus, Trash2, X } from 'lucide-react';
import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { Link } from 'react-router-dom';
import { useConfirm } from '@/components/app/dialogs';
import { Button } from '@/components/ui/button';
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from '@/components/ui/dropdown-menu';
import { cn } from '@/components/ui/cn';
import { Input } from '@/components/ui/input';
import { sharedLessonOf } from '../derived';
import { addPlanItem, deletePlanItem, duplicatePlanItem, leaveShare, removeSection, sharePlanItem, splitPlanItem, unsplitPlanItem, updatePlanItem } from '../edits';
import { findSection } from '../grid';
import { sectionStatus } from '../stats';
import { joinList, sectionName } from '../text';
import type { PlanItem, PlanPart, TimetableModel } from '../types';
import { CopyDialog, type CopyMode } from './copy-dialog';
import { useFocusTarget } from './focus';
import { branchLoadText, deleteRowQuestion, rowMessages, teacherOptions, unsplitQuestion } from './plan-rules';
import { ShareDialog } from './share-dialog';
import { readCount } from './settings-rules';
import type { Builder } from './use-builder';
import type { Directory } from './use-directory';

interface PlanProps {
  readonly builder: Builder;
  readonly model: TimetableModel;
  readonly directory: Directory;
}

const selectClass = 'h-9 rounded-md border border-border bg-background px-2 text-sm disabled:opacity-50';

/** The subject: typed freely, written to the plan on leaving the field or Enter (one undo step). */
function SubjectField({ value, disabled, listId, onCommit, inputRef }: { value: string; disabled: boolean; listId: string; onCommit: (v: string) => void; inputRef: (el: HTMLInputElement | null) => void }) {
  const [draft, setDraft] = useState<string | null>(null);
  const commit = () => {
    if (draft !== null && draft !== value) onCommit(draft);
    setDraft(null);
  };
  return (
    <Input
      ref={inputRef}
      aria-label="Ders"
      list={listId}
      className="min-w-40"
      value={draft ?? value}
      disabled={disabled}
      onChange={(e) => setDraft(e.currentTarget.value)}
      onBlur={commit}
      onKeyDown={(e) => e.key === 'Enter' && commit()}
    />
  );
}

/** Back to one lesson; asks first when the other parts hold something. */
async function unsplitAsking(confirm: ReturnType<typeof useConfirm>, builder: Builder, model: TimetableModel, sectionKey: string, item: PlanItem) {
  const question = unsplitQuestion(item);
  if (question && !(await confirm({ title: 'Tek derse çevrilsin mi?', message: question, confirmLabel: 'Tek Derse Çevir' }))) return;
  builder.change(unsplitPlanItem(model, sectionKey, item.id));
}

/** The parts of a split row: subject, teacher and room each; at least two stay. */
function SplitParts({ builder, model, directory, sectionKey, item, listId }: PlanProps & { sectionKey: string; item: PlanItem; listId: string }) {
  const confirm = useConfirm();
  const off = !builder.canEdit || builder.screen.busy;
  const parts = item.groups ?? [];
  const setParts = (groups: PlanPart[], field?: string) => builder.change(updatePlanItem(model, sectionKey, item.id, { groups }), field && `plan-${sectionKey}-${item.id}-${field}`);
  const patchPart = (index: number, patch: Partial<PlanPart>, field: string) => setParts(parts.map((p, i) => (i === index ? { ...p, ...patch } : p)), `part-${index}-${field}`);
  const unsplit = () => unsplitAsking(confirm, builder, model, sectionKey, item);
  const rooms = model.settings.rooms;
  return (
    <div className="flex flex-col gap-2 rounded-md border p-2" aria-label="Gruplara bölünen ders" role="group">
      <strong>Gruplara bölünen ders</strong>
      <p className="text-muted-foreground">Sınıf aynı saatte gruplara ayrılır; her grup kendi öğretmeniyle ders yapar.</p>
      {parts.map((part, index) => (
        <div key={index} className="flex flex-wrap items-center gap-2">
          <SubjectField value={part.subject} disabled={off} listId={listId} inputRef={() => undefined} onCommit={(subject) => patchPart(index, { subject }, 'subject')} />
          <select aria-label="Grup öğretmeni" className={selectClass} value={part.teacherId ?? ''} disabled={off} onChange={(e) => patchPart(index, { teacherId: e.currentTarget.value || null }, 'teacher')}>
            <option value="">Öğretmen seçin</option>
            {teacherOptions(directory.teachers, part.subject, part.teacherId).map((o) => (
              <option key={o.id} value={o.id}>
                {o.label}
              </option>
            ))}
          </select>
          {rooms.length > 0 && (
            <select aria-label="Grup dersliği" className={selectClass} value={part.roomId ?? ''} disabled={off} onChange={(e) => patchPart(index, { roomId: e.currentTarget.value || undefined }, 'room')}>
              <option value="">Derslik yok</option>
              {rooms.map((r) => (
                <option key={r.id} value={r.id}>
                  {r.name}
                </option>
              ))}
            </select>
          )}
          <Button size="icon-sm" variant="ghost" aria-label="Grubu kaldır" disabled={off || parts.length < 3} onClick={() => setParts(parts.filter((_, i) => i !== index))}>
            <X aria-hidden />
          </Button>
        </div>
      ))}
      <div className="flex gap-2">
        <Button size="sm" variant="outline" disabled={off} onClick={() => setParts([...parts, { subject: '', teacherId: null }])}>
          <Plus aria-hidden />
          Grup Ekle
        </Button>
        <Button size="sm" variant="ghost" disabled={off} onClick={() => void unsplit()}>
          Tek Derse Çevir
        </Button>
      </div>
    </div>
  );
}

function PlanRow({ builder, model, directory, sectionKey, item, index, listId, focusSubject, onEnter }: PlanProps & {
  sectionKey: string;
  item: PlanItem;
  index: number;
  listId: string;
  focusSubject: (index: number) => (el: HTMLInputElement | null) => void;
  onEnter: (index: number) => void;
}) {
  const confirm = useConfirm();
  const [sharing, setSharing] = useState(false);
  const off = !builder.canEdit || builder.screen.busy;
  const tag = (field: string) => `plan-${sectionKey}-${item.id}-${field}`;
  const update = (patch: Parameters<typeof updatePlanItem>[3], field: string) => builder.change(updatePlanItem(model, sectionKey, item.id, patch), tag(field));
  const split = item.groups && item.groups.length >= 2;
  const shared = sharedLessonOf(model, sectionKey, item);
  const numberKeys = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key === 'Enter') onEnter(index);
  };
  const unsplitRow = () => unsplitAsking(confirm, builder, model, sectionKey, item);
  const remove = async () => {
    const question = deleteRowQuestion(model, sectionKey, item.id, item.subject);
    if (question && !(await confirm({ title: 'Ders plandan silinsin mi?', message: question, confirmLabel: 'Sil', tone: 'destructive' }))) return;
    builder.change(deletePlanItem(model, sectionKey, item.id));
  };
  const messages = rowMessages(directory.checks.plan ?? [], sectionKey, item.id, item.subject);
  const rooms = model.settings.rooms;
  const target = useFocusTarget<HTMLInputElement>(builder.screen.focus, (f) => f.step === 'plan' && f.branch === sectionKey && f.planItem === item.id);
  const subjectRef = focusSubject(index);
  return (
    <>
      <tr className={cn('align-top', target.named && 'bg-amber-50')} data-plan-row={item.id}>
        <td className="py-1 pr-2">
          <SubjectField
            value={item.subject}
            disabled={off}
            listId={listId}
            inputRef={(el) => {
              subjectRef(el);
              target.ref(el);
            }}
            onCommit={(subject) => update({ subject }, 'subject')}
          />
        </td>
        <td className="py-1 pr-2">
          {split ? (
            <span className="text-muted-foreground">Gruplara bölünen ders</span>
          ) : (
            <select aria-label="Öğretmen" className={selectClass} value={item.teacherId ?? ''} disabled={off} onChange={(e) => update({ teacherId: e.currentTarget.value || null }, 'teacher')}>
              <option value="">Öğretmen seçin</option>
              {teacherOptions(directory.teachers, item.subject, item.teacherId).map((o) => (
                <option key={o.id} value={o.id}>
                  {o.label}
                </option>
              ))}
            </select>
          )}
        </td>
        {rooms.length > 0 && (
          <td className="py-1 pr-2">
            <select aria-label="Derslik" className={selectClass} value={item.roomId ?? ''} disabled={off || split} onChange={(e) => update({ roomId: e.currentTarget.value || undefined }, 'room')}>
              <option value="">Derslik yok</option>
              {item.roomId && !rooms.some((r) => r.id === item.roomId) && <option value={item.roomId}>Silinmiş derslik</option>}
              {rooms.map((r) => (
                <option key={r.id} value={r.id}>
                  {r.name}
                </option>
              ))}
            </select>
          </td>
        )}
        <td className="py-1 pr-2">
          <Input aria-label="Haftalık saat" inputMode="numeric" className="w-16" value={String(item.weeklyHours)} disabled={off} onKeyDown={numberKeys} onChange={(e) => update({ weeklyHours: readCount(e.currentTarget.value, 2) }, 'hours')} />
        </td>
        <td className="py-1 pr-2">
          <Input aria-label="Günde en çok" inputMode="numeric" className="w-16" value={String(item.maxPerDay)} disabled={off} onKeyDown={numberKeys} onChange={(e) => update({ maxPerDay: readCount(e.currentTarget.value, 2) }, 'per-day')} />
        </td>
        <td className="py-1 pr-2 text-center">
          <input type="checkbox" aria-label="Blok" className="mt-2 size-4" checked={item.block} disabled={off} onChange={(e) => update({ block: e.currentTarget.checked }, 'block')} />
        </td>
        <td className="flex gap-1 py-1">
          <Button size="icon-sm" variant="ghost" aria-label="Satırı çoğalt" disabled={off} onClick={() => builder.change(duplicatePlanItem(model, sectionKey, item.id))}>
            <Copy aria-hidden />
          </Button>
          <Button size="icon-sm" variant="destructive-ghost" aria-label="Satırı sil" disabled={off} onClick={() => void remove()}>
            <Trash2 aria-hidden />
          </Button>
          <DropdownMenu>
            <DropdownMenuTrigger asChild>
              <Button size="icon-sm" variant="ghost" aria-label="Satır işlemleri" disabled={off}>
                <Ellipsis aria-hidden />
              </Button>
            </DropdownMenuTrigger>
            <DropdownMenuContent>
              <DropdownMenuItem onSelect={() => (split ? void unsplitRow() : builder.change(splitPlanItem(model, sectionKey, item.id)))}>{split ? 'Tek derse çevir' : 'Gruplara böl'}</DropdownMenuItem>
              <DropdownMenuItem onSelect={() => setSharing(true)}>{shared ? 'Ortak şubeleri düzenle' : 'Başka şubeyle ortak yap'}</DropdownMenuItem>
              {shared && <DropdownMenuItem onSelect={() => builder.change(leaveShare(model, sectionKey, item.id))}>Bu şubeyi ortak dersten ayır</DropdownMenuItem>}
            </DropdownMenuContent>
          </DropdownMenu>
          {sharing && <ShareDialog builder={builder} model={model} directory={directory} sectionKey={sectionKey} item={item} onClose={() => setSharing(false)} />}
        </td>
      </tr>
      {(messages.length > 0 || shared || split) && (
        <tr>
          <td colSpan={rooms.length > 0 ? 7 : 6} className="pb-2 text-xs">
            {split && <SplitParts builder={builder} model={model} directory={directory} sectionKey={sectionKey} item={item} listId={listId} />}
            {shared && (
              <div className="flex flex-wrap items-center gap-2 text-sky-800">
                <span>
                  {`Ortak ders: ${joinList(shared.members.filter((m) => m.sectionKey !== sectionKey).map((m) => sectionName(directory.directory, m.sectionKey)))} ile birlikte yapılır. Buradaki değişiklikler o şubelere de uygulanır.`}
                </span>
                {!shared.consistent && (
                  <Button size="sm" variant="outline" disabled={off} onClick={() => builder.change(sharePlanItem(model, sectionKey, item.id, shared.members.map((m) => m.sectionKey)))}>
                    Bu satırın değerlerini bütün şubelere uygula
                  </Button>
                )}
                <Button size="sm" variant="ghost" disabled={off} onClick={() => setSharing(true)}>
                  Şubeleri düzenle
                </Button>
                <Button size="sm" variant="ghost" disabled={off} onClick={() => builder.change(leaveShare(model, sectionKey, item.id))}>
                  Bu şubeyi ortak dersten ayır
                </Button>
              </div>
            )}
            {messages.map((m) => (
              <p key={m} className="text-destructive">
                {m}
              </p>
            ))}
          </td>
        </tr>
      )}
    </>
  );
}

function BranchPlan({ builder, model, directory, sectionKey }: PlanProps & { sectionKey: string }) {
  const confirm = useConfirm();
  const subjects = useRef<(HTMLInputElement | null)[]>([]);
  const [focusNext, setFocusNext] = useState<number | null>(null);
  const [copying, setCopying] = useState<CopyMode | null>(null);
  const entry = directory.entries.find((e) => e.key === sectionKey);
  const section = findSection(model, sectionKey);
  const plan = section?.plan ?? [];
  const off = !builder.canEdit || builder.screen.busy;
  const listId = `subjects-${sectionKey}`;
  // A new row's subject takes the focus once it is drawn.
  useEffect(() => {
    if (focusNext === null || !subjects.current[focusNext]) return;
    subjects.current[focusNext]!.focus();
    setFocusNext(null);
  }, [focusNext, plan.length]);
  const add = () => {
    const { model: next, itemId } = addPlanItem(model, sectionKey);
    if (!itemId) return;
    builder.change(next);
    setFocusNext(plan.length);
  };
  const onEnter = (index: number) => (index + 1 < plan.length ? subjects.current[index + 1]?.focus() : add());
  const status = section ? sectionStatus(model, sectionKey) : null;
  const total = status?.targetTotal ?? 0;
  const capacity = status?.capacity ?? 0;
  const rowless = (directory.checks.plan ?? []).filter((i) => i.sectionKey === sectionKey && !i.planItemId);
  return (
    <div className="flex min-w-0 flex-1 flex-col gap-3">
      <div className="flex flex-wrap items-center justify-between gap-2">
        <h4 className="text-base font-semibold">{entry?.name ?? sectionKey}</h4>
        <div className="flex gap-2">
          <Button variant="outline" size="sm" disabled={off} onClick={() => setCopying('from')}>
            Başka Şubeden Kopyala
          </Button>
          <Button variant="outline" size="sm" disabled={off || plan.length === 0} onClick={() => setCopying('to')}>
            Bu Planı Şubelere Uygula
          </Button>
        </div>
        {entry && !entry.known && entry.inModel && (
          <Button
            variant="destructive-ghost"
            size="sm"
            disabled={off}
            onClick={() =>
              void confirm({
                title: 'Şube programdan çıkarılsın mı?',
                message: `${entry.name} şubesinin planı ve programı silinir. Kaydedene kadar “Geri Al” ile döndürebilirsiniz.`,
                confirmLabel: 'Programdan Çıkar',
                tone: 'destructive',
              }).then((yes) => yes && builder.change(removeSection(model, sectionKey)))
            }
          >
            Programdan Çıkar
          </Button>
        )}
      </div>
      {copying && <CopyDialog builder={builder} model={model} directory={directory} sectionKey={sectionKey} mode={copying} onClose={() => setCopying(null)} />}
      {rowless.map((i) => (
        <p key={i.message} className={i.severity === 'error' ? 'text-destructive' : 'text-amber-800'}>
          {i.message}
        </p>
      ))}
      <datalist id={listId}>
        {directory.suggestions.map((s) => (
          <option key={s} value={s} />
        ))}
      </datalist>
      {plan.length === 0 ? (
        <p className="text-muted-foreground">Bu şubenin ders planı boş. “Ders Ekle” ile başlayın ya da benzer bir şubeden kopyalayın.</p>
      ) : (
        <table className="w-full border-collapse" aria-label="Ders planı">
          <thead>
            <tr className="text-left">
              {['Ders', 'Öğretmen', ...(model.settings.rooms.length > 0 ? ['Derslik'] : []), 'Haftalık saat', 'Günde en çok', 'Blok', ''].map((h) => (
                <th key={h} className="pb-1 pr-2 font-medium">
                  {h}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {plan.map((item, index) => (
              <PlanRow
                key={item.id}
                builder={builder}
                model={model}
                directory={directory}
                sectionKey={sectionKey}
                item={item}
                index={index}
                listId={listId}
                focusSubject={(i) => (el) => {
                  subjects.current[i] = el;
                }}
                onEnter={onEnter}
              />
            ))}
          </tbody>
        </table>
      )}
      <div>
        <Button variant="outline" size="sm" disabled={off} onClick={add}>
          <Plus aria-hidden />
          Ders Ekle
        </Button>
      </div>
      <div className="flex flex-col gap-1 border-t pt-3">
        <div className="flex items-center gap-3">
          <span>Toplam / haftalık kapasite</span>
          <strong>{`${total} / ${capacity} saat`}</strong>
          <div className="h-2 w-48 overflow-hidden rounded bg-muted" aria-hidden>
            <div className={cn('h-full', total > capacity ? 'bg-destructive' : 'bg-primary')} style={{ width: `${capacity > 0 ? Math.min(100, (total / capacity) * 100) : 0}%` }} />
          </div>
        </div>
        {total > capacity && <p className="text-destructive">{`Plan haftalık kapasiteyi ${total - capacity} saat aşıyor.`}</p>}
        <p className="text-xs text-muted-foreground">
          İpucu: Enter ile sonraki satıra geçilir; son satırda Enter yeni satır açar. Sınıfın gruplara ayrıldığı dersler (ör. İngilizce / Almanca) ve şubelerin birlikte yaptığı ortak dersler için satırın sonundaki “⋯” düğmesini kullanın.
          {model.settings.rooms.length === 0 && (
            <>
              {' Laboratuvar, spor salonu gibi derslikleri '}
              <button type="button" className="cursor-pointer text-primary underline" onClick={() => builder.goTo({ step: 'settings' })}>
                Genel Ayarlar
              </button>
              {' adımında tanımlayabilirsiniz.'}
            </>
          )}
        </p>
      </div>
    </div>
  );
}

/** "Ders Planı": the branch list and the selected branch's plan. */
export function PlanStep({ builder, model, directory }: PlanProps) {
  if (directory.entries.length === 0) {
    return (
      <div className="flex flex-col gap-2 text-sm">
        <strong>Önce sınıf ve şube tanımlayın</strong>
        <p>Ders planı şubeler için girilir. Kurumunuzda henüz tanımlı şube yok.</p>
        <div className="flex gap-3">
          <Link className="text-primary underline" to="/lessons/classes">
            Sınıfları Tanımla
          </Link>
          <Link className="text-primary underline" to="/lessons/branch">
            Şubeleri Tanımla
          </Link>
        </div>
      </div>
    );
  }
  const selected = builder.screen.branch ?? model.sections.find((s) => s.plan.length > 0)?.key ?? directory.entries[0]!.key;
  return (
    <div className="flex gap-4 text-sm">
      <ul className="flex w-60 shrink-0 flex-col gap-1" aria-label="Şubeler">
        {directory.entries.map((entry) => {
          const load = branchLoadText(model, entry.key, directory.checks.plan);
          return (
            <li key={entry.key}>
              <button
                type="button"
                aria-current={entry.key === selected ? 'true' : undefined}
                className={cn('flex w-full cursor-pointer justify-between gap-2 rounded-md px-2 py-1 text-left hover:bg-accent', entry.key === selected && 'bg-accent font-medium')}
                onClick={() => builder.patch({ branch: entry.key })}
              >
                <span>
                  {entry.name}
                  {!entry.known && ' (tanımı silinmiş)'}
                </span>
                <span className={cn(load.red ? 'text-destructive' : 'text-muted-foreground')}>{load.text}</span>
              </button>
            </li>
          );
        })}
      </ul>
      <BranchPlan key={selected} builder={builder} model={model} directory={directory} sectionKey={selected} />
    </div>
  );
}
