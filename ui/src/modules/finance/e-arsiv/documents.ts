/** Text shown inside `<pre>` in the preview: every markup character escaped, so a document is shown, never run. */
export const escapeForPre = (text: string): string =>
  text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;').replace(/'/g, '&#39;');
