const COPY_FAILED = 'Metin panoya kopyalanamadı.';

/** Copies through the document's copy command, for browsers without (or refusing) the async clipboard. */
function copyWithTextArea(text: string): void {
  const area = document.createElement('textarea');
  area.value = text;
  area.readOnly = true;
  area.setAttribute('aria-hidden', 'true');
  Object.assign(area.style, { position: 'fixed', top: '0', left: '0', opacity: '0' });
  document.body.appendChild(area);
  try {
    area.select();
    if (!document.execCommand('copy')) throw new Error(COPY_FAILED);
  } catch {
    throw new Error(COPY_FAILED);
  } finally {
    area.remove();
  }
}

export async function writeTextWeb(text: string): Promise<void> {
  const clipboard = globalThis.navigator?.clipboard;
  if (clipboard?.writeText) {
    try {
      await clipboard.writeText(text);
      return;
    } catch {
      // Denied or unfocused: fall through to the copy command.
    }
  }
  copyWithTextArea(text);
}
