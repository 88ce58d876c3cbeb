/** Toasts, rich-text editor pop-ups and image previews float above dialogs; touching them is not leaving. */
const NOT_OUTSIDE = '[data-sonner-toaster], [data-rich-text-popup], [data-image-preview]';

export function isInsideFloatingLayer(target: EventTarget | null): boolean {
  return target instanceof Element && target.closest(NOT_OUTSIDE) !== null;
}
