// When leaving the builder must ask first.
const SIGN_IN_PATHS = /^\/auth(\/|$)/;

/** A move to another page (not the same path, not sign-in) asks while there are unsaved changes. */
export function leaveNeedsConfirm(dirty: boolean, from: string, to: string): boolean {
  return dirty && from !== to && !SIGN_IN_PATHS.test(to);
}

/** Closing the window asks while there are unsaved changes or the solver runs. */
export const closeNeedsConfirm = (dirty: boolean, busy: boolean): boolean => dirty || busy;

export const LEAVE_QUESTION = {
  title: 'Kaydedilmemiş değişiklikler var',
  message: 'Ders programında kaydetmediğiniz değişiklikler var. Sayfadan ayrılırsanız bu değişiklikler kaybolur.',
  confirmLabel: 'Kaydetmeden Ayrıl',
  cancelLabel: 'Sayfada Kal',
};
