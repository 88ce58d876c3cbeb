import type { UseQueryResult } from '@tanstack/react-query';
import { columnsFor, DataTable } from '@/components/app/data-table';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { cn } from '@/components/ui/cn';
import type { Workload } from '../api';
import { weekGrid } from '../file-rules';
import { SectionStateCard } from './section-state';

type Group = NonNullable<Workload['groups']>[number];
const column = columnsFor<Group>();
const GROUP_COLUMNS = [
  column.custom('class', 'Sınıf / Şube', (row) => [row.class_name, row.branch_name].filter(Boolean).join(' / ')),
  column.text('subject', 'Ders'),
  column.number('weekly_hours', 'Haftalık Saat'),
];

function Figure({ title, value, hint, warn }: { title: string; value: number; hint: string; warn?: boolean }) {
  return (
    <Card data-figure={title}>
      <CardContent className="flex flex-col gap-1 pt-5">
        <span className="text-sm text-muted-foreground">{title}</span>
        <span className={cn('text-2xl font-semibold', warn && 'text-warning')}>{value}</span>
        <span className="text-xs text-muted-foreground">{hint}</span>
      </CardContent>
    </Card>
  );
}

/** "Ders Yükü": the saved timetable's hours of this teacher. */
export function WorkloadTab({ workload }: { workload: UseQueryResult<Workload> }) {
  if (!workload.data) return <SectionStateCard title="Ders Yükü" error={workload.error} onRetry={() => void workload.refetch()} />;
  const data = workload.data;
  const hours = data.weekly_hours ?? 0;
  const limit = data.weekly_limit ?? null;
  const groups = data.groups ?? [];
  const grid = weekGrid(data.slots);
  const classes = new Set(groups.map((g) => `${g.class_name}/${g.branch_name}`)).size;
  const subjects = new Set(groups.map((g) => g.subject)).size;
  return (
    <div className="flex flex-col gap-5">
      <div className="grid gap-4 sm:grid-cols-3">
        <Figure
          title="Haftalık Ders Saati"
          value={hours}
          warn={limit !== null && hours > limit}
          hint={limit !== null ? `Tanımlı haftalık sınır: ${limit} saat` : 'Ders programındaki toplam ders saati'}
        />
        <Figure title="Sınıf / Şube" value={classes} hint="Derse girdiği farklı şube sayısı" />
        <Figure title="Ders Çeşidi" value={subjects} hint="Programda verdiği farklı ders" />
      </div>
      <Card>
        <CardHeader>
          <CardTitle>Haftalık Program</CardTitle>
        </CardHeader>
        <CardContent className="overflow-x-auto">
          <table className="w-full border-collapse text-sm" aria-label="Haftalık Program">
            <thead>
              <tr>
                <th className="border p-2 text-left">Saat</th>
                {grid.days.map((day) => (
                  <th key={day} className="border p-2 text-left">
                    {day}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {grid.rows.map((row) => (
                <tr key={row.hourIndex}>
                  <th scope="row" className="border p-2 text-left font-normal whitespace-nowrap text-muted-foreground">
                    {row.time}
                  </th>
                  {row.cells.map((cell, day) => (
                    <td key={day} className="border p-2 align-top">
                      {cell?.map((slot, i) => (
                        <div key={i} className="flex flex-col">
                          <span className="font-medium">{slot.subject}</span>
                          <span className="text-xs text-muted-foreground">{`${slot.class_name ?? ''} / ${slot.branch_name ?? ''}`}</span>
                        </div>
                      ))}
                    </td>
                  ))}
                </tr>
              ))}
            </tbody>
          </table>
        </CardContent>
      </Card>
      <DataTable title="Sınıflar ve Dersler" columns={GROUP_COLUMNS} data={groups} noun="ders" />
    </div>
  );
}
