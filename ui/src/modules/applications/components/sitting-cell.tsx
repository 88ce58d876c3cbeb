import { formatDate } from '@/lib/format';
import type { ExamApplication } from '../exam-api';

/** The sitting's name, day and hour ("-" without one), then the class. */
export function SittingCell({ row }: { row: ExamApplication }) {
  const sitting = row.exam_session_detail;
  return (
    <div className="flex flex-col gap-0.5">
      {sitting ? (
        <>
          <span className="font-medium">{sitting.name ?? ''}</span>
          <span>Tarih: {formatDate(sitting.exam_at, 'date')}</span>
          <span>Saat: {(sitting.exam_hour ?? '').slice(0, 5)}</span>
        </>
      ) : (
        <span>-</span>
      )}
      <span>Sınıf: {row.exam_class_detail?.name ?? ''}</span>
    </div>
  );
}
