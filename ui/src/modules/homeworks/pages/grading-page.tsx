import { memo, useCallback, useMemo, useState } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { useConfirm } from '@/components/app/dialogs';
import { Button } from '@/components/ui/button';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { Dialog, DialogBody, DialogContent, DialogFooter, DialogHeader, DialogTitle } from '@/components/ui/dialog';
import { Input } from '@/components/ui/input';
import { Label } from '@/components/ui/label';
import { Switch } from '@/components/ui/switch';
import { Textarea } from '@/components/ui/textarea';
import { useInstitution } from '@/auth/institution';
import { GRADE_PATTERN } from '@/lib/format';
import { reportOperationError } from '@/lib/query';
import { notify as toast } from '@/lib/toast';
import type { HomeworkStudent, StudentParams } from '../api';
import { DocumentButtons } from '@/components/app/documents';
import { MetaLine } from '../components/meta-line';
import { SideSheet } from '../components/side-sheet';
import { completeBody, emptyGradeRows, type GradeRow } from '../forms';
import { useHomeworkChanges, useHomeworkStudents } from '../hooks';

function useStudentParams(): StudentParams | undefined {
  const { id, classes_id, classes_branch_id, registration_ids } = useParams();
  return useMemo(() => {
    if (!id) return undefined;
    return registration_ids !== undefined ? { id, registration_ids } : { id, classes_id, classes_branch_id };
  }, [id, classes_id, classes_branch_id, registration_ids]);
}

/** Rows start empty for each student list and are kept while it stays the same; an edit keeps the other rows as they were. */
function useGradeRows(students: readonly HomeworkStudent[]) {
  const signature = students.map((s) => String(s.id)).join(',');
  const empty = useMemo(() => emptyGradeRows(students), [students]);
  const [state, setState] = useState<{ signature: string; rows: GradeRow[] }>({ signature: '', rows: [] });
  const rows = state.signature === signature ? state.rows : empty;
  const change = useCallback(
    (index: number, patch: Partial<GradeRow>) =>
      setState((current) => {
        const base = current.signature === signature ? current.rows : empty;
        return { signature, rows: base.map((row, i) => (i === index ? { ...row, ...patch } : row)) };
      }),
    [signature, empty],
  );
  return { rows, change };
}

const nameOf = (student: HomeworkStudent) => student.name_lastname ?? '';

interface StudentRowProps {
  student: HomeworkStudent;
  index: number;
  row: GradeRow | undefined;
  onChange: (index: number, patch: Partial<GradeRow>) => void;
  onDocuments: (student: HomeworkStudent) => void;
  onMissing: (student: HomeworkStudent) => void;
}

// One row per student, drawn again only when its own grade or comment changes: a keystroke leaves the rest alone.
const StudentRow = memo(function StudentRow({ student, index, row, onChange, onDocuments, onMissing }: StudentRowProps) {
  return (
    <tr data-student={String(student.id)}>
      <td>{student.unique_id ?? String(student.id)}</td>
      <td>{nameOf(student)}</td>
      <td>
        <Input
          inputMode="decimal"
          aria-label={`${nameOf(student)} değerlendirme`}
          value={row?.student_note ?? ''}
          onChange={(e) => GRADE_PATTERN.test(e.target.value) && onChange(index, { student_note: e.target.value })}
        />
      </td>
      <td>
        <Textarea
          rows={2}
          aria-label={`${nameOf(student)} açıklama`}
          value={row?.student_description ?? ''}
          onChange={(e) => onChange(index, { student_description: e.target.value })}
        />
      </td>
      <td>
        {(student.documents ?? []).length > 0 ? (
          <Button variant="outline" size="sm" onClick={() => onDocuments(student)}>
            Doküman
          </Button>
        ) : (
          <button type="button" className="cursor-pointer text-destructive" onClick={() => onMissing(student)}>
            Gönderilmemiş.
          </button>
        )}
      </td>
    </tr>
  );
});

/** Grading a homework: a grade and a comment per student, then completing it with or without parents' notices. */
export default function GradingPage() {
  const params = useStudentParams();
  const navigate = useNavigate();
  const confirm = useConfirm();
  const { companyId, userId } = useInstitution();
  const query = useHomeworkStudents(params);
  const students = useMemo(() => query.data?.students ?? [], [query.data]);
  const info = query.data?.homework_info;
  const { rows, change } = useGradeRows(students);
  const { complete } = useHomeworkChanges();
  const [checking, setChecking] = useState(false);
  const [parents, setParents] = useState(true);
  const [documentsOf, setDocumentsOf] = useState<HomeworkStudent | null>(null);
  const [missing, setMissing] = useState<HomeworkStudent | null>(null);

  const send = async () => {
    await complete.mutateAsync(completeBody(rows, students, { id: info?.id ?? params!.id, company_id: info?.company_id }, parents, userId, companyId));
    toast.success('Ödev değerlendirme başarıyla gerçekleştirildi.');
    setChecking(false);
    void navigate(-1);
  };
  const finish = () => {
    if (!parents) {
      void send().catch(reportOperationError);
      return;
    }
    void confirm({
      title: 'Değerlendirmeyi Tamamla',
      message: `Çizelgedeki **${rows.length}** öğrencinin velisine değerlendirme bildirimi gönderilecek. Mobil uygulamayı kullananlara anlık bildirim, kullanmayanlara SMS gider (velinin telefonuna). Devam etmek istiyor musunuz?`,
      confirmLabel: 'Tamamla ve Gönder',
      tone: 'primary',
      onConfirm: send,
    });
  };

  return (
    <>
      <PageHeader
        titleNode={info ? `${info.id} nolu ödev` : undefined}
        description={info && <MetaLine homework={info} />}
        actions={
          <Button disabled={students.length === 0} onClick={() => setChecking(true)}>
            Değerlendirmeyi Tamamla
          </Button>
        }
      />
      <Card>
        <CardHeader>
          <CardTitle>Öğrenciler</CardTitle>
        </CardHeader>
        <CardContent>
          <table className="w-full text-sm" data-grading="">
            <thead>
              <tr className="text-left">
                <th>Öğrenci ID</th>
                <th>Öğrenci Adı Soyadı</th>
                <th>Değerlendirme</th>
                <th>Açıklama</th>
                <th>Doküman</th>
              </tr>
            </thead>
            <tbody>
              {students.map((student, i) => (
                <StudentRow
                  key={String(student.id)}
                  student={student}
                  index={i}
                  row={rows[i]}
                  onChange={change}
                  onDocuments={setDocumentsOf}
                  onMissing={setMissing}
                />
              ))}
            </tbody>
          </table>
        </CardContent>
      </Card>
      <SideSheet
        title={`${documentsOf ? nameOf(documentsOf) : ''} adlı öğrencinin Ödev Dokümanları`}
        open={documentsOf !== null}
        onClose={() => setDocumentsOf(null)}
      >
        <DocumentButtons documents={documentsOf?.documents ?? []} label={(n) => `Doküman - ${n}`} />
      </SideSheet>
      <SideSheet title="Gönderilmemiş." open={missing !== null} onClose={() => setMissing(null)}>
        <p>{`${missing ? nameOf(missing) : ''} adlı öğrenci ödev dokümanı göndermemiştir.`}</p>
      </SideSheet>
      <Dialog open={checking} onOpenChange={setChecking}>
        <DialogContent size="lg" aria-describedby={undefined}>
          <DialogHeader>
            <DialogTitle>Ödev Değerlendirme Kontrol</DialogTitle>
          </DialogHeader>
          <DialogBody className="flex flex-col gap-4">
            <table className="w-full text-sm">
              <thead>
                <tr className="text-left">
                  <th>Öğrenci ID</th>
                  <th>Öğrenci Adı Soyadı</th>
                  <th>Değerlendirme</th>
                  <th>Açıklama</th>
                </tr>
              </thead>
              <tbody>
                {students.map((student, i) => (
                  <tr key={String(student.id)}>
                    <td>{student.unique_id ?? String(student.id)}</td>
                    <td>{nameOf(student)}</td>
                    <td>{rows[i]?.student_note || '-'}</td>
                    <td>{rows[i]?.student_description || '-'}</td>
                  </tr>
                ))}
              </tbody>
            </table>
            <div className="flex items-center gap-2">
              <Switch id="notify-parents" checked={parents} onCheckedChange={setParents} />
              <Label htmlFor="notify-parents">Veli bilgilendirilsin mi?</Label>
            </div>
          </DialogBody>
          <DialogFooter>
            <Button busy={complete.isPending} onClick={finish}>
              Değerlendirmeyi tamamla
            </Button>
          </DialogFooter>
        </DialogContent>
      </Dialog>
    </>
  );
}
