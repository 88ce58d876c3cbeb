// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';

async function freshSanitizer() {
  vi.resetModules();
  return import('./sanitizer');
}

afterEach(() => {
  vi.doUnmock('dompurify');
  vi.restoreAllMocks();
});

describe('the shared sanitiser', () => {
  it('passes its self-test and is created once per page', async () => {
    const { loadSanitizer, sanitizeHtml, PROBE_INPUT } = await freshSanitizer();
    const first = loadSanitizer();
    expect(loadSanitizer()).toBe(first);
    expect(await first).not.toBeNull();
    expect(await sanitizeHtml(PROBE_INPUT)).toBe('<p>a</p><i>b</i>');
  });

  it.each([
    ['keeps oembed with its url', '<oembed url="https://v.example/x"></oembed>', '<oembed url="https://v.example/x"></oembed>'],
    ['adds rel to links opening a new window', '<a href="https://x.example" target="_blank">x</a>', '<a href="https://x.example" target="_blank" rel="noopener noreferrer">x</a>'],
    ['replaces a rel an author chose for such links', '<a href="/x" target="_blank" rel="opener">x</a>', '<a href="/x" target="_blank" rel="noopener noreferrer">x</a>'],
    ['leaves other links alone', '<a href="/x" target="_self">x</a>', '<a href="/x" target="_self">x</a>'],
    ['drops scripts', '<p>x</p><script>alert(1)</script>', '<p>x</p>'],
    ['drops event handlers and script addresses', '<img src=x onerror="alert(1)"><a href="jav&#x09;ascript:alert(1)">y</a>', '<img src="x"><a>y</a>'],
    ['drops linked resources in fragments', '<link rel="stylesheet" href="/a.css"><b>x</b>', '<b>x</b>'],
    ['drops style sheets that would restyle the panel', '<style>@import "https://x.example/a.css"; body{display:none}</style><b>x</b>', '<b>x</b>'],
  ])('content: %s', async (_name, input, expected) => {
    const { sanitizeHtml } = await import('./sanitizer');
    expect(await sanitizeHtml(input)).toBe(expected);
  });

  it('keeps the styles of a printed document but nothing active', async () => {
    const { sanitizeHtml } = await import('./sanitizer');
    const out = await sanitizeHtml(
      '<html><head><style>p{color:red}</style><link rel="stylesheet" href="/print.css">' +
        '<link rel="preload" href="/x.js"><meta http-equiv="refresh" content="0;url=https://x"><base href="https://x/">' +
        '<script>alert(1)</script></head><body class="fis" style="margin:0" onload="alert(1)">' +
        '<p>Makbuz</p><iframe srcdoc="<script>alert(1)</script>"></iframe></body></html>',
      'document',
    );
    const doc = new DOMParser().parseFromString(out, 'text/html');
    expect(doc.querySelector('style')?.textContent?.replace(/\s/g, '')).toBe('p{color:red;}');
    expect([...doc.querySelectorAll('link')].map((l) => l.getAttribute('rel'))).toEqual(['stylesheet']);
    expect(doc.querySelector('meta, base, script, iframe')).toBeNull();
    expect(doc.body.getAttribute('class')).toBe('fis');
    expect(doc.body.getAttribute('style')).toBe('margin:0');
    expect(doc.body.hasAttribute('onload')).toBe(false);
    expect(doc.body.textContent).toBe('Makbuz');
  });

  it('lets a printed document load nothing from outside', async () => {
    const { sanitizeHtml } = await import('./sanitizer');
    const out = await sanitizeHtml(
      '<html><head><style>@import url("https://x.example/a.css"); @media print { p { background: url(https://x.example/i.png) } }' +
        ' b { background-image: url("data:image/png;base64,AA==") }</style>' +
        '<link rel="stylesheet" href="https://x.example/b.css"><link rel="stylesheet" href="/own.css"></head>' +
        '<body><p style="background: url(\'https://x.example/s.png\'); color: red">x</p></body></html>',
      'document',
    );
    expect(out).not.toContain('x.example');
    const doc = new DOMParser().parseFromString(out, 'text/html');
    expect(doc.querySelector('style')?.textContent).toContain('data:image/png;base64,AA==');
    expect([...doc.querySelectorAll('link')].map((l) => l.getAttribute('href'))).toEqual(['/own.css']);
    expect(doc.querySelector('p')?.getAttribute('style')).toContain('color: red');
  });

  it('falls back to plain text with one warning when the self-test fails', async () => {
    const sanitize = vi.fn(() => '<p>a</p><script>1</script><i>b</i>');
    vi.doMock('dompurify', () => ({ default: () => ({ isSupported: true, sanitize, addHook: vi.fn() }) }));
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { loadSanitizer, sanitizeHtml, UNTRUSTED_WARNING } = await freshSanitizer();
    expect(await loadSanitizer()).toBeNull();
    expect(await sanitizeHtml('<p>a</p><p onclick="x">b &amp;lt;</p>')).toBe('a b &amp;lt;');
    expect(await sanitizeHtml('<p>x</p>', 'document')).toBe('x');
    expect(warn).toHaveBeenCalledTimes(1);
    expect(warn).toHaveBeenCalledWith(UNTRUSTED_WARNING);
    expect(sanitize).toHaveBeenCalledTimes(1);
  });

  it('falls back silently when the sanitiser reports itself unsupported', async () => {
    vi.doMock('dompurify', () => ({ default: () => ({ isSupported: false, sanitize: vi.fn(), addHook: vi.fn() }) }));
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { loadSanitizer } = await freshSanitizer();
    expect(await loadSanitizer()).toBeNull();
    expect(warn).not.toHaveBeenCalled();
  });

  it('falls back instead of throwing when the sanitiser cannot be loaded', async () => {
    vi.doMock('dompurify', () => {
      throw new Error('chunk failed');
    });
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { sanitizeHtml } = await freshSanitizer();
    await expect(sanitizeHtml('<b>x</b>')).resolves.toBe('x');
    expect(warn).toHaveBeenCalledTimes(1);
  });
});
