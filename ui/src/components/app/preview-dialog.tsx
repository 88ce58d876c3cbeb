import { useEffect, useRef, useSyncExternalStore } from 'react';
import { toast } from 'sonner';
import { platform } from '@/platform/platform';
import { previewState } from '@/platform/preview';

const DEFAULT_TITLE = 'Önizleme';

function reportFailure(error: unknown) {
  const message = error instanceof Error && error.message ? error.message : String(error);
  toast.error(message, { id: `err:${message}` });
}

/** The one preview dialog, opened by `platform.previewHtml`. */
export function PreviewDialog() {
  const request = useSyncExternalStore(previewState.subscribe, previewState.get);
  const dialogRef = useRef<HTMLDialogElement>(null);
  const frameRef = useRef<HTMLIFrameElement>(null);

  useEffect(() => {
    const dialog = dialogRef.current;
    if (!dialog) return;
    if (request && !dialog.open) dialog.showModal?.();
    if (!request && dialog.open) dialog.close();
  }, [request]);

  const title = request?.title || DEFAULT_TITLE;
  const print = () => {
    if (!request) return;
    if (platform.kind === 'desktop') platform.printHtml(request.html, { documentTitle: title }).catch(reportFailure);
    else frameRef.current?.contentWindow?.print();
  };

  return (
    <dialog
      ref={dialogRef}
      className="preview-dialog"
      aria-labelledby="preview-dialog-title"
      aria-describedby="preview-dialog-description"
      onClose={() => previewState.close()}
    >
      {request && (
        <>
          <header className="preview-dialog__header">
            <h2 id="preview-dialog-title">{title}</h2>
            <p id="preview-dialog-description" className="visually-hidden">
              Belge önizlemesi
            </p>
            <button type="button" className="button" aria-label="Kapat" onClick={() => previewState.close()}>
              ×
            </button>
          </header>
          <iframe ref={frameRef} className="preview-dialog__frame" title={title} sandbox="allow-same-origin allow-modals" srcDoc={request.html} />
          <footer className="preview-dialog__footer">
            {request.downloadName && (
              <button
                type="button"
                className="button"
                onClick={() =>
                  platform
                    .saveFile({ data: request.html, filename: request.downloadName!, mime: 'text/html;charset=utf-8' })
                    .catch(reportFailure)
                }
              >
                İndir
              </button>
            )}
            {request.printable !== false && (
              <button type="button" className="button button--primary" onClick={print}>
                Yazdır
              </button>
            )}
          </footer>
        </>
      )}
    </dialog>
  );
}
