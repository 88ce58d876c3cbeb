export { BulkImportPage, type BulkImportPageProps } from './bulk-import-page';
export { ImportHistoryTable, type ImportHistoryTableProps } from './import-history-table';
export { bulkApi, bulkKeys, type BulkKind, type HistoryParams } from './bulk-api';
