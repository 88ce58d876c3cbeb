// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createSecretStore } from '../secret-store';
import { writeTextWeb } from './clipboard';
import { saveFileWeb, toBlob } from './save-file';

afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe('web saveFile', () => {
  it.each([
    ['text without a type', 'a;b', undefined, 'text/plain;charset=utf-8'],
    ['text with a type', 'a;b', 'text/csv', 'text/csv'],
    ['bytes without a type', new Uint8Array([1]), undefined, 'application/octet-stream'],
    ['a blob keeping its own type', new Blob(['x'], { type: 'application/pdf' }), undefined, 'application/pdf'],
    ['a blob re-typed', new Blob(['x'], { type: 'application/pdf' }), 'application/zip', 'application/zip'],
  ])('types %s', (_, data, mime, type) => {
    expect(toBlob(data, mime).type).toBe(type);
  });

  it('clicks a download anchor that leaves the page at once, and frees the address later', async () => {
    vi.useFakeTimers();
    const created = vi.fn(() => 'blob:http://localhost/1');
    const revoked = vi.fn();
    vi.stubGlobal('URL', Object.assign(URL, { createObjectURL: created, revokeObjectURL: revoked }));
    const clicks: HTMLAnchorElement[] = [];
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
      clicks.push(this);
    });
    await saveFileWeb({ data: 'x', filename: 'rapor.csv' });
    expect(clicks[0]).toMatchObject({ download: 'rapor.csv', rel: 'noopener', href: 'blob:http://localhost/1' });
    expect(document.querySelector('a')).toBeNull();
    vi.advanceTimersByTime(39_999);
    expect(revoked).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(revoked).toHaveBeenCalledWith('blob:http://localhost/1');
    vi.useRealTimers();
  });
});

describe('web clipboard', () => {
  it('falls back to the copy command and fails with the Turkish text when that fails too', async () => {
    vi.stubGlobal('navigator', { clipboard: { writeText: () => Promise.reject(new Error('denied')) } });
    const exec = vi.fn(() => true);
    document.execCommand = exec;
    await writeTextWeb('kopya');
    expect(exec).toHaveBeenCalledWith('copy');
    expect(document.querySelector('textarea')).toBeNull();

    exec.mockReturnValue(false);
    await expect(writeTextWeb('kopya')).rejects.toThrow('Metin panoya kopyalanamadı.');
    expect(document.querySelector('textarea')).toBeNull();
  });
});

describe('secret store', () => {
  it('keeps secrets in memory only', () => {
    const store = createSecretStore();
    store.set('gib', '{"user":"u","password":"p"}');
    expect(store.get('gib')).toBe('{"user":"u","password":"p"}');
    expect(sessionStorage.length + localStorage.length).toBe(0);
    store.set('gib', '');
    expect(store.get('gib')).toBeNull();
    store.set('gib', 'x');
    store.clear();
    expect(store.get('gib')).toBeNull();
  });
});
