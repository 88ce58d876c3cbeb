import { confirmStore, type ConfirmOptions } from './confirm-store';

const confirm = (options: ConfirmOptions): Promise<boolean> => confirmStore.open(options);

/** `confirm(options)` resolves true once the operation succeeded and the dialog closed, false on cancel. */
export const useConfirm = (): typeof confirm => confirm;
