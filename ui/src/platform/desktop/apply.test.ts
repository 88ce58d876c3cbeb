// @vitest-environment jsdom
import { renderHook } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { createPlatform } from '../platform';
import type { Platform } from '../types';
import { applyDesktopPlatform } from './apply';
import type { DesktopBridge, InvokeOptions } from './bridge';
import { PRINT_ROOT_ID, PRINT_STYLE_ID } from './print-root';

interface Call {
  command: string;
  payload: unknown;
  options?: InvokeOptions;
}

/** Stands in for the shell's bridge: records calls and answers like the shell would. */
function fakeBridge(answer: (call: Call) => unknown = () => true) {
  const calls: Call[] = [];
  const bridge: DesktopBridge = {
    invoke: async (command, payload, options) => {
      const call = { command, payload, options };
      calls.push(call);
      return answer(call);
    },
  };
  return { bridge, calls };
}

function desktop(answer?: (call: Call) => unknown): { platform: Platform; calls: Call[] } {
  const { bridge, calls } = fakeBridge(answer);
  const platform = createPlatform();
  applyDesktopPlatform(platform, bridge);
  return { platform, calls };
}

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

beforeAll(() => {
  window.print = vi.fn();
});
afterEach(() => {
  vi.restoreAllMocks();
  document.body.innerHTML = '';
  document.head.innerHTML = '';
});

describe('desktop saveFile', () => {
  it.each([
    ['text', 'çizelge', 'Ödemeler 2024/01.csv'],
    ['byte view with an empty name', new Uint8Array([1, 2, 3]), ''],
    ['blob', new Blob([new Uint8Array([9, 8])]), 'a.xlsx'],
    ['buffer', new Uint8Array([5, 6, 7, 8]).buffer, 'b.bin'],
  ])('sends the bytes of a %s with the encoded name', async (_, data, filename) => {
    const { platform, calls } = desktop();
    await platform.saveFile({ data, filename, mime: 'text/csv' });
    const [call] = calls;
    expect(call?.command).toBe('save_file');
    expect(ArrayBuffer.isView(call?.payload)).toBe(true);
    expect(call?.options?.headers?.['x-file-name']).toBe(encodeURIComponent(filename || 'dosya'));
    const expected =
      typeof data === 'string'
        ? new TextEncoder().encode(data)
        : data instanceof Blob
          ? new Uint8Array(await data.arrayBuffer())
          : new Uint8Array(data instanceof ArrayBuffer ? data : data.buffer);
    expect([...(call!.payload as Uint8Array)]).toEqual([...expected]);
  });

  it('resolves when the user cancels and rejects with the shell’s text', async () => {
    await expect(desktop(() => false).platform.saveFile({ data: 'x', filename: 'a' })).resolves.toBeUndefined();
    const failing = desktop(() => Promise.reject('Dosya yazılamadı: Permission denied'));
    await expect(failing.platform.saveFile({ data: 'x', filename: 'a' })).rejects.toThrow('Dosya yazılamadı: Permission denied');
  });
});

describe('desktop openExternal', () => {
  it.each([
    ['/finance', null, 'platform.openExternal: göreli yol açılmaz (hash kipinde sunucu yoluna gider); uygulama içi yol için platform.openInternal kullanın.'],
    ['javascript:alert(1)', null, "platform.openExternal: 'javascript:' şeması desteklenmiyor."],
    ['ftp://files.example.test/a', null, "platform.openExternal: 'ftp:' şeması desteklenmiyor."],
    ['http://[bad', null, 'platform.openExternal: geçersiz adres yok sayıldı.'],
    ['tel:+905551112233', 'tel:+905551112233', null],
    ['  mailto:veli@example.test ', 'mailto:veli@example.test', null],
    ['https://example.test/a b', 'https://example.test/a%20b', null],
    ['//cdn.example.test/x', 'http://cdn.example.test/x', null],
  ])('%s', async (address, opened, warning) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { platform, calls } = desktop();
    platform.openExternal(address);
    await flush();
    expect(calls.map((call) => call.payload)).toEqual(opened ? [{ url: opened }] : []);
    if (warning) expect(warn).toHaveBeenCalledWith(warning);
    else expect(warn).not.toHaveBeenCalled();
  });

  it('only warns when the shell refuses', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    desktop(() => Promise.reject('scope')).platform.openExternal('https://example.test');
    await flush();
    expect(warn).toHaveBeenCalledWith('platform.openExternal: bağlantı açılamadı.', expect.any(Error));
  });
});

describe('desktop downloadUrl', () => {
  it('hands a cross-origin address to openExternal instead of downloading', async () => {
    const { platform, calls } = desktop();
    await platform.downloadUrl('https://files.example.test/reports/Gün%20sonu.pdf');
    await flush();
    expect(calls).toEqual([{ command: 'open_external', payload: { url: 'https://files.example.test/reports/G%C3%BCn%20sonu.pdf' }, options: undefined }]);
  });
});

describe('desktop link interception', () => {
  function click(html: string, init: MouseEventInit = {}, type = 'click') {
    document.body.innerHTML = html;
    const target = document.querySelector('[data-click]') ?? document.querySelector('a')!;
    const event = new MouseEvent(type, { bubbles: true, cancelable: true, composed: true, ...init });
    target.dispatchEvent(event);
    return event;
  }

  it.each([
    ['<a href="https://other.example.test/x">o</a>', true, [{ url: 'https://other.example.test/x' }]],
    ['<a href="mailto:a@b.test"><span data-click>m</span></a>', true, [{ url: 'mailto:a@b.test' }]],
    ['<a href="sms:+905551112233">s</a>', true, [{ url: 'sms:+905551112233' }]],
    ['<a href="#/finance">in</a>', false, []],
    ['<a href="/dashboard" target="_blank">same origin, new window</a>', true, []],
    ['<a href="blob:http://localhost/1" target="_blank">b</a>', true, []],
    ['<a href="data:text/plain,x">d</a>', false, []],
    ['<a>no href</a>', false, []],
  ])('%s', async (html, prevented, opened) => {
    const { calls } = desktop();
    const event = click(html);
    await flush();
    expect(event.defaultPrevented).toBe(prevented);
    expect(calls.map((call) => call.payload)).toEqual(opened);
  });

  it('catches middle clicks, looks through shadow roots and leaves handled clicks alone', async () => {
    const { calls } = desktop();
    click('<a href="https://other.example.test/mid">m</a>', { button: 1 }, 'auxclick');

    document.body.innerHTML = '<a href="https://other.example.test/shadow"><div id="host"></div></a>';
    const shadow = document.getElementById('host')!.attachShadow({ mode: 'open' });
    shadow.innerHTML = '<b>inside</b>';
    shadow.querySelector('b')!.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, composed: true }));

    document.body.innerHTML = '<a href="https://other.example.test/handled">h</a>';
    const anchor = document.querySelector('a')!;
    anchor.addEventListener('click', (event) => event.preventDefault());
    anchor.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true }));
    await flush();
    expect(calls.map((call) => call.payload)).toEqual([
      { url: 'https://other.example.test/mid' },
      { url: 'https://other.example.test/shadow' },
    ]);
  });
});

describe('desktop printing', () => {
  it('leaves one print root and one style after two quick prints, and cleans up after printing', async () => {
    const { platform } = desktop();
    document.title = 'Tarvona';
    await platform.printHtml('<p>bir</p>', { documentTitle: 'Makbuz 1' });
    await platform.printHtml('<html><head><style>p{color:red}</style></head><body class="a4"><p>iki</p></body></html>', {
      documentTitle: 'Makbuz 2',
      pageStyle: '@page { size: A4 }',
    });
    expect(document.querySelectorAll(`#${PRINT_ROOT_ID}`)).toHaveLength(1);
    expect(document.querySelectorAll(`#${PRINT_STYLE_ID}`)).toHaveLength(1);
    expect(document.getElementById(PRINT_STYLE_ID)!.textContent).toContain('@page { size: A4 }');
    expect(document.title).toBe('Makbuz 2');
    const shadow = document.getElementById(PRINT_ROOT_ID)!.shadowRoot!;
    expect(shadow.querySelector('style')!.textContent!.replace(/\s/g, '')).toBe('p{color:red;}');
    expect(shadow.querySelector('[data-print-body]')!.className).toBe('a4');
    expect(shadow.textContent).toContain('iki');
    expect(window.print).toHaveBeenCalledTimes(2);

    window.dispatchEvent(new Event('afterprint'));
    expect(document.getElementById(PRINT_ROOT_ID)).toBeNull();
    expect(document.getElementById(PRINT_STYLE_ID)).toBeNull();
    expect(document.title).toBe('Tarvona');
  });

  it('strips what could run: scripts, handlers, frames, javascript: addresses', async () => {
    const { platform } = desktop();
    await platform.printHtml(
      `<body><script>window.bad=1</script><p onclick="bad()">x</p><iframe srcdoc="<script>bad()</script>"></iframe>
       <form><button formaction="javascript:bad()">b</button></form><a href="java&#9;script:bad()">l</a>
       <base href="https://evil.example.test/"><meta http-equiv="refresh" content="0"></body>`,
    );
    const html = document.getElementById(PRINT_ROOT_ID)!.shadowRoot!.innerHTML;
    for (const fragment of ['<script', 'onclick', '<iframe', 'srcdoc', 'formaction', 'javascript', '<base', '<meta']) {
      expect(html).not.toContain(fragment);
    }
  });

  it('prints a copy of an element, and cleans up when printing fails', () => {
    const { platform } = desktop();
    const source = document.createElement('section');
    source.innerHTML = '<h1>Rapor</h1>';
    document.body.appendChild(source);
    const { result } = renderHook(() => platform.usePrint({ contentRef: { current: source }, documentTitle: 'Rapor' }));
    result.current();
    expect(document.getElementById(PRINT_ROOT_ID)!.querySelector('h1')!.textContent).toBe('Rapor');
    expect(source.isConnected).toBe(true);

    vi.mocked(window.print).mockImplementationOnce(() => {
      throw new Error('print_page');
    });
    expect(() => result.current()).toThrow('print_page');
    expect(document.getElementById(PRINT_ROOT_ID)).toBeNull();
    expect(document.getElementById(PRINT_STYLE_ID)).toBeNull();
  });
});
