import { columnsFor } from '@/components/app/data-table';
import type { OtherApplication } from '../exam-api';
import { EXAM_FILE_SLUGS, otherApplicationSheet } from '../exam-export';
import { useApplicationRemovals, useOtherApplicationList } from '../exam-hooks';
import { ApplicationListPage } from '../components/application-list-page';

const column = columnsFor<OtherApplication>();
const COLUMNS = [
  column.text('name_lastname', 'Adı Soyadı'),
  column.phone('phone', 'Telefon'),
  column.custom('class_detail', 'Sınıfı', (row) => row.class_detail?.name ?? ''),
  column.date('created_at', 'Başvuru Tarihi'),
  column.actions(),
];

/** "Diğer Başvurular". */
export default function OtherApplicationsPage() {
  const view = useOtherApplicationList();
  const { other } = useApplicationRemovals();
  return (
    <ApplicationListPage
      view={view}
      columns={COLUMNS}
      sheet={otherApplicationSheet}
      fileSlug={EXAM_FILE_SLUGS.others}
      removal={{
        title: 'Diğer Başvurusu Sil',
        heading: 'Başvuru Sil',
        question: 'kişisinin başvurusunu silmek istediğinize emin misiniz?',
        successMessage: 'Başvuru başarıyla silindi.',
        remove: (row) => other.mutateAsync(row),
      }}
    />
  );
}
