import { useCallback, useMemo, useState } from 'react';
import { useParams } from 'react-router-dom';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { useConfirm } from '@/components/app/dialogs';
import { DocumentButtons } from '@/components/app/documents';
import { HtmlContent } from '@/components/app/html-content';
import { Button } from '@/components/ui/button';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { Skeleton } from '@/components/ui/skeleton';
import { useCan } from '@/auth/hooks';
import { isApiError } from '@/lib/api';
import { formatDate } from '@/lib/format';
import { ROLE } from '@/lib/permissions';
import { notify } from '@/lib/toast';
import type { EvaluationSheet } from '../api';
import { EvaluationTable } from '../components/evaluation-table';
import {
  bulkMessage, overlayRows, PARENT_VISIBILITY, planBulk, singleSave, studentName, toRows, type EvaluationRow, type RowEdit,
  type SavedRows,
} from '../evaluations';
import { useEvaluationSaves, useEvaluationSheet } from '../hooks';

const NO_SAVED: SavedRows = new Map();

function ExamCard({ sheet }: { sheet: EvaluationSheet }) {
  const fields: [string, React.ReactNode][] = [
    ['Sınav Tarihi', formatDate(sheet.exam_date, 'date', '-')],
    ['Sınav Süresi', sheet.duration_minutes != null && sheet.duration_minutes !== '' ? `${String(sheet.duration_minutes)} dakika` : '-'],
    ['Sınıf', sheet.class?.name || '-'],
    ['Şube', sheet.branch?.name || '-'],
  ];
  const documents = sheet.documents ?? [];
  return (
    <Card>
      <CardContent className="flex flex-col gap-4 pt-6">
        <div>
          <h3 className="mb-1 text-sm font-medium text-muted-foreground">Sınav Detayı</h3>
          <HtmlContent html={sheet.exam_description ?? ''} />
        </div>
        <dl className="grid grid-cols-2 gap-3 md:grid-cols-4">
          {fields.map(([label, value]) => (
            <div key={label}>
              <dt className="text-sm text-muted-foreground">{label}</dt>
              <dd>{value}</dd>
            </div>
          ))}
        </dl>
        <div>
          <h3 className="mb-1 text-sm font-medium text-muted-foreground">Dokümanlar</h3>
          {documents.length > 0 ? <DocumentButtons documents={documents} label={(n) => `Doküman ${n}`} /> : '-'}
        </div>
      </CardContent>
    </Card>
  );
}

/** Edits kept per student over the rows; rows saved in this visit stay finalised until the list is read again. */
function useEvaluationRows(sheet: EvaluationSheet | null | undefined, version: number) {
  const base = useMemo(() => toRows(sheet), [sheet]);
  const [edits, setEdits] = useState<ReadonlyMap<string, RowEdit>>(new Map());
  const [saved, setSaved] = useState<{ version: number; rows: SavedRows }>({ version, rows: NO_SAVED });
  const savedNow = saved.version === version ? saved.rows : NO_SAVED;
  const rows = useMemo(() => overlayRows(base, edits, savedNow), [base, edits, savedNow]);
  const edit = useCallback(
    (studentId: string, change: RowEdit) =>
      setEdits((current) => new Map(current).set(studentId, { ...current.get(studentId), ...change })),
    [],
  );
  const markSaved = useCallback(
    (list: readonly EvaluationRow[]) => {
      setSaved((current) => {
        const next = new Map(current.version === version ? current.rows : NO_SAVED);
        for (const row of list) next.set(String(row.student_id), { evaluation_note: row.evaluation_note, evaluation_description: row.evaluation_description });
        return { version, rows: next };
      });
      setEdits((current) => {
        const next = new Map(current);
        for (const row of list) next.delete(String(row.student_id));
        return next;
      });
    },
    [version],
  );
  return { rows, edit, markSaved };
}

/** "Sınav Değerlendirme": the exam, and a note and a written evaluation per student. */
export default function EvaluationPage() {
  const { id: routeId = '' } = useParams();
  const id = /^\d+$/.test(routeId) ? Number(routeId) : routeId;
  const query = useEvaluationSheet(id);
  const sheet = query.data;
  const { rows, edit, markSaved } = useEvaluationRows(sheet, query.dataUpdatedAt);
  const editable = useCan(ROLE.EXAMS_EDIT);
  const confirm = useConfirm();
  const saves = useEvaluationSaves();
  const [savingId, setSavingId] = useState<string | null>(null);
  const companyOfExam = sheet?.company_id;
  const exam = { examId: id, companyId: companyOfExam };
  const sendOne = saves.single.mutateAsync;

  // Stable, so typing in one row leaves the others undrawn.
  const saveOne = useCallback(
    (row: EvaluationRow) => {
      const plan = singleSave(row, { examId: id, companyId: companyOfExam });
      if ('error' in plan) {
        notify.error(plan.error);
        return;
      }
      void confirm({
        title: 'Değerlendirmeyi Kaydet',
        message: `**${studentName(row)}** için değerlendirme kaydedilecek. ${PARENT_VISIBILITY}`,
        confirmLabel: 'Kaydet',
        tone: 'primary',
        onConfirm: async () => {
          setSavingId(String(row.student_id));
          try {
            await sendOne(plan);
            notify.success('Değerlendirme başarıyla kaydedildi.');
            markSaved([row]);
          } catch (error) {
            // The dialog stays open with the service's text, or ours.
            throw isApiError(error) && error.message.trim() !== '' ? error : new Error('Değerlendirme kaydedilemedi.');
          } finally {
            setSavingId(null);
          }
        },
      });
    },
    [id, companyOfExam, confirm, sendOne, markSaved],
  );

  const saveAll = () => {
    const plan = planBulk(rows, sheet?.students ?? [], exam);
    if ('errors' in plan) {
      notify.error('Lütfen hataları düzeltin:', { description: plan.errors.join('\n') });
      return;
    }
    const finish = async () => {
      const outcome = await saves.bulk.mutateAsync(plan.entries);
      for (const name of outcome.failed) notify.error(`${name} için değerlendirme kaydedilemedi.`);
      if (outcome.saved.length > 0) {
        notify.success(`${outcome.saved.length} değerlendirme başarıyla kaydedildi.`);
        const done = new Set(outcome.saved.map(String));
        markSaved(rows.filter((row) => done.has(String(row.student_id))));
      } else if (outcome.failed.length === 0) {
        notify.error('Kaydedilecek değerlendirme bulunamadı. Lütfen değerlendirme yapın.');
      }
    };
    if (plan.entries.length === 0) {
      void finish();
      return;
    }
    void confirm({
      title: 'Tüm Değerlendirmeleri Kaydet',
      message: bulkMessage(plan),
      confirmLabel: 'Kaydet',
      tone: 'primary',
      onConfirm: finish,
    });
  };

  if (query.isLoading) {
    return (
      <>
        <PageHeader loading />
        <div className="flex flex-col gap-4" data-loading="">
          <Skeleton className="h-40 w-full" />
          <Skeleton className="h-64 w-full" />
        </div>
      </>
    );
  }
  if (!sheet) {
    return (
      <>
        <PageHeader />
        <p className="py-10 text-center text-muted-foreground">Sınav bilgileri yüklenemedi.</p>
      </>
    );
  }
  return (
    <>
      <PageHeader
        titleNode={sheet.exam_name || 'Sınav Değerlendirme'}
        back="/general-exam/exams/list"
        actions={
          editable &&
          rows.length > 0 && (
            <Button busy={saves.bulk.isPending} onClick={saveAll}>
              Tüm Değerlendirmeleri Kaydet
            </Button>
          )
        }
      />
      <div className="flex flex-col gap-4">
        <ExamCard sheet={sheet} />
        <Card>
          <CardHeader>
            <CardTitle>Öğrenci Değerlendirmeleri</CardTitle>
          </CardHeader>
          <CardContent>
            <EvaluationTable rows={rows} editable={editable} savingId={savingId} onEdit={edit} onSave={saveOne} />
          </CardContent>
        </Card>
      </div>
    </>
  );
}
