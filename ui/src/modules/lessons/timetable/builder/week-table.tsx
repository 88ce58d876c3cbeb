import type { ReactNode } from 'react';
import { cn } from '@/components/ui/cn';
import { dayName } from '../text';
import type { TimetableModel } from '../types';
import type { BoardShape } from './print-data';
import './timetable-print.css';

/** Days to show × periods, each cell filled by `cell`. */
export function WeekTable({ model, shape, cell, cellClassName, label }: {
  model: TimetableModel;
  shape: BoardShape;
  cell: (day: number, period: number) => ReactNode;
  cellClassName?: (day: number, period: number) => string | undefined;
  label?: string;
}) {
  const hours = model.settings.classHours;
  const periods = Array.from({ length: shape.periods }, (_, p) => p);
  return (
    <table className="tt-week" aria-label={label}>
      <thead>
        <tr>
          <th />
          {periods.map((p) => (
            <th key={p}>
              {`${p + 1}. Ders`}
              {hours[p] && <span className="tt-muted">{`${hours[p].startTime} - ${hours[p].endTime}`}</span>}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {shape.days.map((day) => (
          <tr key={day}>
            <th>{dayName(day)}</th>
            {periods.map((p) => (
              <td key={p} className={cn('tt-cell', cellClassName?.(day, p))}>
                {cell(day, p)}
              </td>
            ))}
          </tr>
        ))}
      </tbody>
    </table>
  );
}
