import { expect, it } from 'vitest';
import { loadSanitizer, sanitizeHtml } from './sanitizer';

it('has no sanitiser without a window and shows inert text instead', async () => {
  expect(await loadSanitizer()).toBeNull();
  expect(await sanitizeHtml('<p>a</p><img src=x onerror=alert(1)>1 &lt; 2')).toBe('a 1 &lt; 2');
});
