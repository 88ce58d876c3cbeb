export { RecordFormDialog, type RecordFormDialogProps } from './record-form-dialog';
export { RecordListPage, type RecordListPageProps } from './record-list-page';
export { useRecordDialog } from './use-record-dialog';
