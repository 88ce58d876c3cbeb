import { columnsFor } from '@/components/app/data-table';
import type { ExamApplication } from '../exam-api';
import { EXAM_FILE_SLUGS, examApplicationSheet } from '../exam-export';
import { useApplicationRemovals, useExamApplicationList } from '../exam-hooks';
import { ApplicationListPage } from '../components/application-list-page';
import { SittingCell } from '../components/sitting-cell';

const column = columnsFor<ExamApplication>();
const COLUMNS = [
  column.text('name_lastname', 'Adı Soyadı'),
  column.phone('parent_phone', 'Veli Telefon'),
  column.custom('exam_session_detail', 'Sınav Oturumu', (row) => <SittingCell row={row} />),
  column.dateLong('created_at', 'Başvuru Tarihi'),
  column.actions(),
];

/** "Sınav Başvuruları": applications to sit an exam, with the sitting chosen. */
export default function ExamApplicationsPage() {
  const view = useExamApplicationList();
  const { application } = useApplicationRemovals();
  return (
    <ApplicationListPage
      view={view}
      columns={COLUMNS}
      sheet={examApplicationSheet}
      fileSlug={EXAM_FILE_SLUGS.applications}
      removal={{
        title: 'Sınav Başvurusu Sil',
        heading: 'Sınav İşlemleri',
        question: 'kişisinin sınav başvurusunu silmek istediğinize emin misiniz?',
        successMessage: 'Sınav başvurusu başarıyla silindi.',
        remove: (row) => application.mutateAsync(row),
      }}
    />
  );
}
