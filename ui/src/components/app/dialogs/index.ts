export { ConfirmDialog } from './confirm-dialog';
export { useConfirm } from './use-confirm';
export type { ConfirmOptions } from './confirm-store';
export { FormDialog, STAY_OPEN, type FormDialogProps } from './form-dialog';
