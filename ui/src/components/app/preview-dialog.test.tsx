// @vitest-environment jsdom
import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { platform } from '@/platform/platform';
import { previewState } from '@/platform/preview';
import { PreviewDialog } from './preview-dialog';

// jsdom has no modal dialogs; opening sets `open`, closing clears it and fires `close`, as browsers do.
if (!HTMLDialogElement.prototype.showModal) {
  HTMLDialogElement.prototype.showModal = function (this: HTMLDialogElement) {
    this.open = true;
  };
  HTMLDialogElement.prototype.close = function (this: HTMLDialogElement) {
    this.open = false;
    this.dispatchEvent(new Event('close'));
  };
}

afterEach(() => {
  act(() => previewState.close());
  vi.restoreAllMocks();
  platform.kind = 'web';
});

describe('preview dialog', () => {
  it('shows the HTML in a sandboxed frame under the default title and saves it as HTML', async () => {
    const save = vi.spyOn(platform, 'saveFile').mockResolvedValue();
    render(<PreviewDialog />);
    act(() => platform.previewHtml('<p>Makbuz</p>', { downloadName: 'makbuz.html' }));
    expect(screen.getByRole('heading', { name: 'Önizleme' })).toBeInTheDocument();
    expect(screen.getByText('Belge önizlemesi')).toBeInTheDocument();
    const frame = screen.getByTitle('Önizleme');
    expect(frame.getAttribute('sandbox')).toBe('allow-same-origin allow-modals');
    expect(frame.getAttribute('srcdoc')).toBe('<p>Makbuz</p>');
    await userEvent.click(screen.getByRole('button', { name: 'İndir' }));
    expect(save).toHaveBeenCalledWith({ data: '<p>Makbuz</p>', filename: 'makbuz.html', mime: 'text/html;charset=utf-8' });
  });

  it('prints through printHtml on the desktop, replaces the preview on a new call and clears on close', async () => {
    platform.kind = 'desktop';
    const print = vi.spyOn(platform, 'printHtml').mockResolvedValue();
    render(<PreviewDialog />);
    act(() => platform.previewHtml('<p>1</p>', { title: 'Dekont' }));
    act(() => platform.previewHtml('<p>2</p>', { title: 'Fatura', printable: true }));
    expect(screen.queryByRole('heading', { name: 'Dekont' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'İndir' })).toBeNull();
    await userEvent.click(screen.getByRole('button', { name: 'Yazdır' }));
    expect(print).toHaveBeenCalledWith('<p>2</p>', { documentTitle: 'Fatura' });
    await userEvent.click(screen.getByRole('button', { name: 'Kapat' }));
    expect(previewState.get()).toBeNull();
    act(() => platform.previewHtml('<p>3</p>', { printable: false }));
    expect(screen.queryByRole('button', { name: 'Yazdır' })).toBeNull();
  });
});
