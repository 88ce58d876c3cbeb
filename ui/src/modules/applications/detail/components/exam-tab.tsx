import { ChevronDown } from 'lucide-react';
import { useMemo, useState } from 'react';
import { columnsFor, DataTable } from '@/components/app/data-table';
import { Badge } from '@/components/ui/badge';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { Skeleton } from '@/components/ui/skeleton';
import type { Id } from '@/lib/api';
import { formatDate } from '@/lib/format';
import { upperTr } from '@/modules/optical';
import {
  analysisStats, examsOf, latestExams, parseAnalysis, scoreExams, subjectFigures, type AnalysisSection, type ScoredExam, type SubjectFigures,
} from '../analysis';
import { useExamAnalysis } from '../hooks';

const two = (value: number) => value.toFixed(2);

const subjectColumn = columnsFor<SubjectFigures>();
const SUBJECT_COLUMNS = [
  subjectColumn.custom('name', 'Ders', (row) => upperTr(row.name), { size: 180 }),
  subjectColumn.number('total', 'Toplam Soru'),
  subjectColumn.number('correct', 'Doğru'),
  subjectColumn.number('wrong', 'Yanlış'),
  subjectColumn.number('blank', 'Boş'),
  subjectColumn.custom('rate', 'Başarı Oranı', (row) => (
    <div className="flex items-center gap-2">
      <div className="h-2 w-24 overflow-hidden rounded bg-muted" role="progressbar" aria-valuenow={row.rate} aria-valuemin={0} aria-valuemax={100}>
        <div className="h-full bg-primary" style={{ width: `${Math.min(100, row.rate)}%` }} />
      </div>
      <span className="tabular-nums">%{row.rate}</span>
    </div>
  ), { size: 180 }),
  subjectColumn.custom('average', 'Ortalama Puan', (row) => two(row.average), { align: 'end' }),
];

const examColumn = columnsFor<ScoredExam>();
const text = (value: unknown) => (value == null ? '' : String(value));
const examOf = (exam: ScoredExam) => (exam.record.exam && typeof exam.record.exam === 'object' ? (exam.record.exam as { name?: unknown }) : {});
const EXAM_COLUMNS = [
  examColumn.custom('name', 'Sınav Adı', (exam) => (
    <div className="flex flex-col">
      <span className="font-medium">{text(examOf(exam).name)}</span>
      <span className="text-xs text-muted-foreground">Kod: {text(exam.record.exam_code)}</span>
    </div>
  ), { size: 240 }),
  examColumn.custom('score', 'Puan', (exam) => two(exam.score), { align: 'end' }),
  examColumn.custom('type', 'Sınav Tipi', (exam) => upperTr(text(exam.record.omr_forms?.exam_type))),
  examColumn.custom('created_at', 'Tarih', (exam) => formatDate(exam.record.created_at, 'date')),
  examColumn.badge('status', 'Durum', () => ({ label: 'Tamamlandı', tone: 'success' })),
];

function Empty({ title, lines }: { title: string; lines: string[] }) {
  return (
    <Card>
      <CardContent className="flex flex-col items-center gap-2 py-10 text-center">
        <h3 className="m-0 text-base font-semibold">{title}</h3>
        {lines.map((line) => (
          <p key={line} className="m-0 text-sm text-muted-foreground">{line}</p>
        ))}
      </CardContent>
    </Card>
  );
}

function Stat({ label, value }: { label: string; value: string }) {
  return (
    <div className="rounded-md border border-border p-4" data-stat={label}>
      <div className="text-xs text-muted-foreground">{label}</div>
      <div className="text-xl font-semibold tabular-nums">{value}</div>
    </div>
  );
}

/** One section open at a time; every text is a text node, never markup. */
function AnalysisAccordion({ sections }: { sections: AnalysisSection[] }) {
  const [open, setOpen] = useState(0);
  return (
    <div className="flex flex-col divide-y divide-border rounded-md border border-border">
      {sections.map((section, index) => (
        <section key={index}>
          <h4 className="m-0">
            <button
              type="button"
              className="flex w-full cursor-pointer items-center justify-between gap-2 px-4 py-3 text-left text-sm font-semibold"
              aria-expanded={open === index}
              onClick={() => setOpen(open === index ? -1 : index)}
            >
              {section.title}
              <ChevronDown className={open === index ? 'size-4 rotate-180' : 'size-4'} aria-hidden />
            </button>
          </h4>
          {open === index && (
            <div className="flex flex-col gap-2 px-4 pb-4 text-sm">
              {section.lines.map((line, i) =>
                line.kind === 'bullet' ? (
                  <p key={i} className="m-0 flex gap-2"><span aria-hidden>•</span>{line.text}</p>
                ) : (
                  <p key={i} className="m-0">{line.text}</p>
                ),
              )}
            </div>
          )}
        </section>
      ))}
    </div>
  );
}

/** Whole numbers above zero only: anything else cannot name a student. */
export const isStudentId = (id: unknown) => /^\d+$/.test(String(id ?? '')) && Number(id) !== 0;

export function ExamTab({ studentId }: { studentId: Id }) {
  const valid = isStudentId(studentId);
  const query = useExamAnalysis(studentId, valid);
  const figures = useMemo(() => {
    const exams = scoreExams(examsOf(query.data?.student_exams));
    const subjects = subjectFigures(exams);
    return { exams, subjects, stats: analysisStats(exams, subjects) };
  }, [query.data]);

  if (!valid) {
    return <Empty title="Öğrenci ID Gerekli" lines={["Bu sayfayı görüntülemek için URL'de student_id parametresi belirtilmelidir.", 'Örnek: ?student_id=123']} />;
  }
  if (query.isLoading) return <Skeleton className="h-64 w-full" />;
  if (figures.exams.length === 0) {
    return <Empty title="Sınav Verisi Bulunamadı" lines={['Bu öğrenci için analiz edilecek sınav verisi bulunmuyor.']} />;
  }
  const data = query.data ?? {};
  const total = text(data.total_exams);
  const ai = data.ai_analysis;
  const sections = parseAnalysis(ai?.analysis);
  return (
    <div className="flex flex-col gap-4">
      <Card>
        <CardHeader className="flex flex-row items-center justify-between gap-3">
          <CardTitle>Sınav Analizi</CardTitle>
          <Badge tone="info">{total} Sınav</Badge>
        </CardHeader>
        <CardContent className="grid grid-cols-2 gap-3 lg:grid-cols-4">
          <Stat label="Toplam Sınav" value={total} />
          <Stat label="Ortalama Başarı" value={`%${figures.stats.averageSuccess}`} />
          <Stat label="Ortalama Puan" value={two(figures.stats.averageScore)} />
          <Stat label="Analiz Yaşı (Gün)" value={text(data.cache_age_days)} />
        </CardContent>
      </Card>
      <DataTable
        title="Ders Bazında İstatistikler"
        header={<p className="m-0 text-sm text-muted-foreground">Tüm sınavlardan hesaplanan veriler</p>}
        data={figures.subjects}
        columns={SUBJECT_COLUMNS}
        getRowId={(row) => row.name}
        pageSizes={false}
        noun="ders"
      />
      {sections.length > 0 && (
        <Card>
          <CardHeader className="flex flex-row flex-wrap items-center justify-between gap-3">
            <div className="flex flex-col">
              <CardTitle>Yapay Zeka Analizi</CardTitle>
              <span className="text-xs text-muted-foreground">{formatDate(ai?.analysis_timestamp, 'date')}</span>
            </div>
            {data.is_cached === true && <Badge tone="secondary">Önbellekli</Badge>}
          </CardHeader>
          <CardContent>
            <AnalysisAccordion sections={sections} />
          </CardContent>
        </Card>
      )}
      <DataTable
        title="Son Sınavlar"
        header={<p className="m-0 text-sm text-muted-foreground">En son yapılan sınavların detayları</p>}
        data={latestExams(figures.exams)}
        columns={EXAM_COLUMNS}
        getRowId={(_row, index) => index}
        pageSizes={false}
        noun="sınav"
      />
    </div>
  );
}
