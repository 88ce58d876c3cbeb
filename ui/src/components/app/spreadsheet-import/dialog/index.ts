export { ImportDialog } from './import-dialog';
export type { ImportDialogProps } from '../wizard';
export type { ImportField, ImportResult, ImportRow, ValidationRule } from '../core/types';
