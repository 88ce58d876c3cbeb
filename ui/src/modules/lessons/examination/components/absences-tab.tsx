import { useState, type FormEvent } from 'react';
import { columnsFor, DataTable, queryProps } from '@/components/app/data-table';
import { DateInput, FilterItem } from '@/components/app/filters';
import { ClassBranchSelect } from '@/components/app/lookup-selects';
import { Button } from '@/components/ui/button';
import { Card, CardContent } from '@/components/ui/card';
import { Input } from '@/components/ui/input';
import { Popover, PopoverContent, PopoverTrigger } from '@/components/ui/popover';
import type { Id } from '@/lib/api';
import { formatDate } from '@/lib/format';
import type { AbsenceRow, AbsencesBody } from '../api';
import { ABSENCES_DEFAULTS, absencesBody, absencesErrors, hasErrors, type AbsencesFilter, type Errors } from '../forms';
import { useAbsences, useKeyedBody } from '../hooks';

const column = columnsFor<AbsenceRow>();

function DatesPopover({ dates }: { dates: string[] }) {
  return (
    <Popover>
      <PopoverTrigger asChild>
        <Button variant="outline" size="sm">
          Günler ({dates.length})
        </Button>
      </PopoverTrigger>
      <PopoverContent>
        <ul className="m-0 flex list-none flex-col gap-1 p-0 text-sm" aria-label="Devamsızlık Günleri">
          {dates.map((day) => (
            <li key={day}>{formatDate(day, 'date')}</li>
          ))}
        </ul>
      </PopoverContent>
    </Popover>
  );
}

const columns = [
  column.custom('registration_id', 'Öğrenci No', (row) => String(row.registration_id), { size: 110 }),
  column.custom('name', 'Adı Soyadı', (row) => row.registration_info?.name_lastname ?? '-', { size: 200 }),
  column.custom('class', 'Sınıfı', (row) => row.classes_info?.name ?? '-', { size: 120 }),
  column.custom('branch', 'Şube', (row) => row.branch_info?.name ?? '-', { size: 120 }),
  column.custom('record_count', 'Devamsızlık Sayısı', (row) => String(row.record_count ?? 0), { size: 150 }),
  column.custom('dates', 'Devamsızlık Günleri', (row) => <DatesPopover dates={row.examination_dates ?? []} />, { size: 160 }),
];

function Message({ text }: { text: string | undefined }) {
  return text ? <span className="text-xs text-destructive">{text}</span> : null;
}

/** "Devamsızlıklar": absences per student over a span, from a minimum count. */
export function AbsencesTab() {
  const [filter, setFilter] = useState<AbsencesFilter>(ABSENCES_DEFAULTS);
  const [errors, setErrors] = useState<Errors<keyof AbsencesFilter>>({});
  const body = useKeyedBody<AbsencesBody>();
  const query = useAbsences(body.keyed);
  const set = <K extends keyof AbsencesFilter>(key: K, value: AbsencesFilter[K]) => setFilter((f) => ({ ...f, [key]: value }));

  const submit = (event: FormEvent) => {
    event.preventDefault();
    const found = absencesErrors(filter);
    setErrors(found);
    if (!hasErrors(found)) body.load(absencesBody(filter));
  };

  return (
    <div className="flex flex-col gap-4">
      <Card>
        <CardContent className="pt-4">
          <form className="flex flex-col gap-3" onSubmit={submit} aria-label="Devamsızlık filtresi">
            <div className="grid grid-cols-1 gap-3 sm:grid-cols-2 md:grid-cols-4">
              <FilterItem label="Şube:">
                <ClassBranchSelect classId={null} all withClassName aria-label="Şube" noneLabel="Tüm şubeler" value={filter.classes_branch} onChange={(value) => set('classes_branch', value as Id | null)} />
              </FilterItem>
              <FilterItem label="Yoklama Başlangıç Tarihi:">
                <DateInput aria-label="Yoklama Başlangıç Tarihi" value={filter.examination_date_start} onChange={(v) => set('examination_date_start', v)} />
                <Message text={errors.examination_date_start} />
              </FilterItem>
              <FilterItem label="Yoklama Bitiş Tarihi:">
                <DateInput aria-label="Yoklama Bitiş Tarihi" value={filter.examination_date_end} onChange={(v) => set('examination_date_end', v)} />
                <Message text={errors.examination_date_end} />
              </FilterItem>
              <FilterItem label="Minimum Devamsızlık Sayısı:">
                <Input inputMode="numeric" aria-label="Minimum Devamsızlık Sayısı" value={filter.min_record_count} onChange={(e) => set('min_record_count', e.target.value)} />
                <Message text={errors.min_record_count} />
              </FilterItem>
            </div>
            <div className="flex justify-end">
              <Button type="submit">Filtrele</Button>
            </div>
          </form>
        </CardContent>
      </Card>
      {body.keyed && (
        <DataTable
          {...queryProps(query)}
          columns={columns}
          noun="öğrenci"
          getRowId={(row, index) => `${String(row.registration_id)}-${row.branch_info?.name ?? index}`}
        />
      )}
    </div>
  );
}
