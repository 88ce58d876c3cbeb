import { BulkImportPage } from '@/components/app/spreadsheet-import/history';
import { useRegistrationImportFields } from '../use-registration-import-fields';

const TEXTS = { uploadTitle: 'Öğrenci Verilerini Yükle', dropZoneHint: 'İzin verilen dosya tipleri: .xlsx, .xls veya .csv' };
const STALE_AFTER_IMPORT = [['registration']] as const;

export default function RegistrationImportPage() {
  const fields = useRegistrationImportFields();
  return <BulkImportPage kind="registration" title="Toplu Öğrenci İşlemleri" fields={fields} texts={TEXTS} staleAfterImport={STALE_AFTER_IMPORT} />;
}
