import { memo, useState } from 'react';
import { Button } from '@/components/ui/button';
import { Input } from '@/components/ui/input';
import { GRADE_PATTERN } from '@/lib/format';
import { noteMessage, studentName, type EvaluationRow, type RowEdit } from '../evaluations';

interface RowProps {
  row: EvaluationRow;
  editable: boolean;
  saving: boolean;
  onEdit: (studentId: string, edit: RowEdit) => void;
  onSave: (row: EvaluationRow) => void;
}

const evaluatorName = (row: EvaluationRow) =>
  row.evaluator ? `${row.evaluator.name ?? ''} ${row.evaluator.surname ?? ''}`.trim() || 'Henüz değerlendirilmedi' : 'Henüz değerlendirilmedi';

// One row per student, drawn again only when its own values change: a keystroke leaves the others alone.
const EvaluationTableRow = memo(function EvaluationTableRow({ row, editable, saving, onEdit, onSave }: RowProps) {
  const [left, setLeft] = useState(false);
  const key = String(row.student_id);
  const readOnly = !editable || row.is_finalized;
  const message = left ? noteMessage(row.evaluation_note) : null;
  const name = studentName(row);
  return (
    <tr data-student={key} className="border-t align-top">
      <td className="py-2 pr-2">{row.student_unique_id || '-'}</td>
      <td className="py-2 pr-2">{name}</td>
      <td className="py-2 pr-2">
        <Input
          inputMode="decimal"
          aria-label={`${name} not`}
          placeholder="Not girin"
          readOnly={readOnly}
          aria-invalid={message !== null}
          value={String(row.evaluation_note)}
          onChange={(e) => GRADE_PATTERN.test(e.target.value) && onEdit(key, { evaluation_note: e.target.value })}
          onBlur={() => setLeft(true)}
        />
        {message && <p className="mt-1 text-xs text-destructive">{message}</p>}
      </td>
      <td className="py-2 pr-2">
        <Input
          aria-label={`${name} değerlendirme`}
          placeholder="Değerlendirme girin"
          readOnly={readOnly}
          value={row.evaluation_description}
          onChange={(e) => onEdit(key, { evaluation_description: e.target.value })}
        />
      </td>
      <td className="py-2 pr-2">{evaluatorName(row)}</td>
      <td className="py-2 pr-2">{row.is_finalized ? 'Tamamlandı' : 'Beklemede'}</td>
      <td className="py-2 text-right">
        {editable && !row.is_finalized && (
          <Button size="sm" disabled={saving} onClick={() => onSave(row)}>
            {saving ? 'Kaydediliyor...' : 'Kaydet'}
          </Button>
        )}
      </td>
    </tr>
  );
});

export interface EvaluationTableProps {
  rows: readonly EvaluationRow[];
  editable: boolean;
  savingId: string | null;
  onEdit: (studentId: string, edit: RowEdit) => void;
  onSave: (row: EvaluationRow) => void;
}

/** "Öğrenci Değerlendirmeleri": finalised rows, and every row without the edit right, are read-only. */
export function EvaluationTable({ rows, editable, savingId, onEdit, onSave }: EvaluationTableProps) {
  if (rows.length === 0) {
    return <p className="py-6 text-center text-muted-foreground">Bu sınav için henüz değerlendirilecek öğrenci bulunmamaktadır.</p>;
  }
  return (
    <table className="w-full text-sm" data-evaluations="">
      <thead>
        <tr className="text-left">
          <th className="pb-2">Öğrenci No</th>
          <th className="pb-2">Öğrenci Adı</th>
          <th className="pb-2">Not</th>
          <th className="pb-2">Değerlendirme</th>
          <th className="pb-2">Değerlendiren</th>
          <th className="pb-2">Durum</th>
          <th className="pb-2 text-right">İşlemler</th>
        </tr>
      </thead>
      <tbody>
        {rows.map((row) => (
          <EvaluationTableRow
            key={String(row.student_id)}
            row={row}
            editable={editable}
            saving={savingId === String(row.student_id)}
            onEdit={onEdit}
            onSave={onSave}
          />
        ))}
      </tbody>
    </table>
  );
}
