import { useQuery } from '@tanstack/react-query';
import { useCallback, useMemo, useState, type FormEvent } from 'react';
import { Link } from 'react-router-dom';
import { DateInput, FilterItem } from '@/components/app/filters';
import { useConfirm } from '@/components/app/dialogs';
import { ClassBranchSelect } from '@/components/app/lookup-selects';
import { Button } from '@/components/ui/button';
import { Card, CardContent } from '@/components/ui/card';
import { Label } from '@/components/ui/label';
import { Switch } from '@/components/ui/switch';
import { useCan } from '@/auth/hooks';
import { useInstitution } from '@/auth/institution';
import type { Id } from '@/lib/api';
import { toApiDate } from '@/lib/format';
import { ROLE } from '@/lib/permissions';
import { timetableQueries } from '../../timetable';
import type { RollCallBody, RollCallStudent } from '../api';
import { hasErrors, rollCallBody, rollCallErrors, type Errors, type RollCallFilter } from '../forms';
import { useClock, useExaminationChanges, useKeyedBody, useRollCallList } from '../hooks';
import { finishEntries, finishMessage, footerCounts, rowKey, type NotifyFlags } from '../roll-call';
import { sectionKeyOf, todayLessons, type TodayLesson } from '../today';
import { RollCallTable } from './roll-call-table';
import { TodayStrip } from './today-strip';

const EMPTY_FILTER: RollCallFilter = { classes_branch: null, examination_date: '' };
const queries = timetableQueries();

function useTodayLessons(classId: unknown, branchId: Id | null) {
  const { companyId } = useInstitution();
  const now = useClock();
  // The strip is a help: without a stored timetable (or the right to read it) it is simply not shown.
  const view = useQuery({ ...queries.view(Number(companyId)), meta: { silent: true }, enabled: branchId !== null });
  const people = useQuery({ ...queries.people(Number(companyId)), meta: { silent: true }, enabled: branchId !== null });
  const key = branchId !== null && classId !== undefined && classId !== null ? sectionKeyOf(classId, branchId) : null;
  return { lessons: todayLessons(view.data, key, people.data, now), now };
}

function WrittenNotice({ count }: { count: number }) {
  return (
    <p className="m-0 rounded-lg border border-warning/40 bg-warning/10 p-3 text-sm" role="note">
      Bu tarih için daha öncesinde bir yoklama alındı. Alınan yoklamada {count} öğrenci yok yazıldı. Yok yazılan öğrenciler alttaki listede koyu
      renkle gösterilmektedir. Daha önce yok yazılan bir öğrenci için artık bir değişiklik gerçekleştirilememektedir. Eğer bir yanlışlık olduğunu
      düşünüyorsanız lütfen <Link to="/tickets" className="text-primary underline">destek talebi oluşturunuz.</Link>
    </p>
  );
}

/** "Yoklama": a branch and a day, the students to mark, and the finish that notifies their parents. */
export function RollCallTab() {
  const confirm = useConfirm();
  const mayFinish = useCan(ROLE.LESSONS_EXAMINATION_CREATE);
  const [filter, setFilter] = useState<RollCallFilter>(EMPTY_FILTER);
  const [classId, setClassId] = useState<unknown>(null);
  const [errors, setErrors] = useState<Errors<keyof RollCallFilter>>({});
  const [picked, setPicked] = useState<TodayLesson | null>(null);
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set());
  const [flags, setFlags] = useState<NotifyFlags>({});
  const [participants, setParticipants] = useState(false);
  const body = useKeyedBody<RollCallBody>();
  const list = useRollCallList(body.keyed);
  const { finish } = useExaminationChanges();
  const { lessons, now } = useTodayLessons(classId, filter.classes_branch);

  const rows = useMemo(() => list.data ?? [], [list.data]);
  const chosen = useMemo(() => rows.filter((row) => selected.has(rowKey(row))), [rows, selected]);
  const counts = footerCounts(chosen, flags);
  const written = rows.filter((row) => row.written).length;

  const load = (next: RollCallFilter) => {
    const found = rollCallErrors(next);
    setErrors(found);
    if (hasErrors(found)) return;
    setSelected(new Set());
    setFlags({});
    body.load(rollCallBody(next));
  };
  const submit = (event: FormEvent) => {
    event.preventDefault();
    setPicked(null);
    load(filter);
  };
  const pick = (lesson: TodayLesson) => {
    const next = { ...filter, examination_date: toApiDate(now) };
    setFilter(next);
    setPicked(lesson);
    load(next);
  };
  const reset = () => {
    body.clear();
    setFilter(EMPTY_FILTER);
    setClassId(null);
    setPicked(null);
    setSelected(new Set());
    setFlags({});
    setParticipants(false);
  };

  const onSelect = useCallback((row: RollCallStudent, on: boolean) => {
    setSelected((current) => {
      const next = new Set(current);
      if (on) next.add(rowKey(row));
      else next.delete(rowKey(row));
      return next;
    });
  }, []);
  const onNotify = useCallback((row: RollCallStudent, on: boolean) => setFlags((current) => ({ ...current, [rowKey(row)]: on })), []);

  const finishRollCall = () =>
    void confirm({
      title: "Yoklama'yı Bitir",
      message: finishMessage(counts),
      confirmLabel: "Yoklama'yı Bitir",
      tone: 'primary',
      successMessage: 'Yoklama başarıyla alındı.',
      onConfirm: async () => {
        await finish.mutateAsync({
          participants,
          classes_branch: body.keyed!.body.classes_branch,
          examination_info: finishEntries(chosen, flags, body.keyed!.body.examination_date),
        });
        reset();
      },
    });

  return (
    <div className="flex flex-col gap-4">
      <Card>
        <CardContent className="flex flex-col gap-3 pt-4">
          <form className="flex flex-col gap-3" onSubmit={submit} aria-label="Yoklama filtresi">
            <div className="grid grid-cols-1 gap-3 sm:grid-cols-2 md:grid-cols-4">
              <FilterItem label="Şube:">
                <ClassBranchSelect
                  classId={null}
                  all
                  withClassName
                  aria-label="Şube"
                  value={filter.classes_branch}
                  onChange={(value, record) => {
                    setFilter((f) => ({ ...f, classes_branch: value as Id | null }));
                    setClassId(record?.classes_id ?? null);
                    setPicked(null);
                  }}
                />
                {errors.classes_branch && <span className="text-xs text-destructive">{errors.classes_branch}</span>}
              </FilterItem>
              <FilterItem label="Tarih:">
                <DateInput aria-label="Tarih" value={filter.examination_date} onChange={(value) => setFilter((f) => ({ ...f, examination_date: value }))} />
                {errors.examination_date && <span className="text-xs text-destructive">{errors.examination_date}</span>}
              </FilterItem>
            </div>
            <div className="flex justify-end">
              <Button type="submit">Filtrele</Button>
            </div>
          </form>
          <TodayStrip lessons={lessons} picked={picked} onPick={pick} />
        </CardContent>
      </Card>

      {list.isLoading && <p className="m-0 text-sm text-muted-foreground">Öğrenci listesi yükleniyor...</p>}
      {list.isError && (
        <div className="flex flex-col items-center gap-2 py-8 text-sm">
          <p className="m-0">Bir şeyler ters gitti.</p>
          <Button variant="outline" size="sm" onClick={() => void list.refetch()}>
            Tekrar Dene
          </Button>
        </div>
      )}
      {list.data && (
        <Card>
          <CardContent className="flex flex-col gap-3 pt-4">
            {written > 0 && <WrittenNotice count={written} />}
            <p className="m-0 text-sm text-muted-foreground">
              Burada derse katılım sağlamayan öğrenciler işaretlenmelidir. Eğer öğrenci listelenmiyorsa derse katılım günleri kontrol edilmelidir. Derse
              katılanları işaretlemek için "Katılım Sağlayan Öğrencileri Seçmek İstiyorum" seçeneğini seçebilirsiniz.
            </p>
            <div className="flex items-center gap-2">
              <Switch id="roll-call-participants" checked={participants} onCheckedChange={setParticipants} />
              <Label htmlFor="roll-call-participants">Katılım Sağlayan Öğrencileri Seçmek İstiyorum</Label>
            </div>
            <RollCallTable
              rows={rows}
              selected={selected}
              flags={flags}
              onSelect={onSelect}
              onSelectAll={(next) => setSelected(new Set(next.map(rowKey)))}
              onNotify={onNotify}
              onFlags={setFlags}
            />
            <div className="flex flex-wrap items-center justify-between gap-3 text-sm" data-roll-call-footer="">
              <span className="flex gap-4">
                <span>{counts.selected} Öğrenci seçildi.</span>
                <span>{counts.notified} öğrenciye bildirim gönderilecek.</span>
              </span>
              {mayFinish && (
                <Button disabled={counts.selected === 0} onClick={finishRollCall}>
                  Yoklama'yı Bitir
                </Button>
              )}
            </div>
          </CardContent>
        </Card>
      )}
    </div>
  );
}
