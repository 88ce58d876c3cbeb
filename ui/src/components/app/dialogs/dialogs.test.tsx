// @vitest-environment jsdom
import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { toast } from 'sonner';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { z } from 'zod';
import { Input } from '@/components/ui/input';
import { ApiError } from '@/lib/api';
import { ConfirmDialog } from './confirm-dialog';
import { confirmStore } from './confirm-store';
import { FormDialog, STAY_OPEN } from './form-dialog';
import { FormField } from '@/components/app/form-fields';

// Pop-ups and typing are slow in jsdom on a busy machine: no typing delay.
const user = userEvent.setup({ delay: null });

const toastTitles = () => toast.getToasts().map((t) => ('title' in t ? t.title : undefined));

// The dialog's code loads lazily; load it up front so a busy machine does not time the first test out.
beforeAll(() => import('./confirm-view'));

afterEach(() => {
  act(() => confirmStore.get()?.settle(false));
  for (const t of toast.getToasts()) toast.dismiss(t.id);
});

describe('ConfirmDialog', () => {
  it('runs the operation inside the dialog and resolves true only after it succeeded', async () => {
    render(<ConfirmDialog />);
    let finish!: () => void;
    const onConfirm = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    let answer: Promise<boolean>;
    act(() => {
      answer = confirmStore.open({ title: 'Öğrenciyi sil', message: '**Ayşe Yılmaz** silinecek.', onConfirm, successMessage: 'Silindi', busyLabel: 'Siliniyor...' });
    });
    expect(await screen.findByRole('alertdialog', {})).toHaveTextContent('Ayşe Yılmaz silinecek.');
    expect(screen.getByText('Ayşe Yılmaz').tagName).toBe('STRONG');
    await user.click(screen.getByRole('button', { name: 'Sil' }));
    expect(screen.getByRole('button', { name: 'Siliniyor...' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Vazgeç' })).toBeDisabled();
    await user.keyboard('{Escape}');
    expect(screen.getByRole('alertdialog')).toBeInTheDocument();
    await act(async () => finish());
    await expect(answer!).resolves.toBe(true);
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(toastTitles()).toContain('Silindi');
  });

  it('stays open on failure and reports an API error once under its text, a plain error with its message', async () => {
    render(<ConfirmDialog />);
    const failures = [new ApiError({ message: 'Kayıt bulunamadı.', status: 404 }), new Error('Bağlantı koptu')];
    act(() => void confirmStore.open({ title: 'Sil', onConfirm: () => Promise.reject(failures.shift()) }));
    vi.spyOn(console, 'error').mockImplementation(() => {});
    await user.click(await screen.findByRole('button', { name: 'Sil' }));
    await waitFor(() => expect(toastTitles()).toContain('Kayıt bulunamadı.'));
    expect(toast.getToasts().find((t) => t.id === 'err:Kayıt bulunamadı.')).toBeDefined();
    await user.click(screen.getByRole('button', { name: 'Sil' }));
    await waitFor(() => expect(toastTitles()).toContain('Bağlantı koptu'));
    expect(screen.getByRole('alertdialog')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Sil' })).toBeEnabled();
  });

  it('resolves false on cancel and when another confirm replaces it', async () => {
    render(<ConfirmDialog />);
    let first!: Promise<boolean>;
    let second!: Promise<boolean>;
    act(() => void (first = confirmStore.open({ title: 'Birinci' })));
    act(() => void (second = confirmStore.open({ title: 'İkinci', confirmLabel: 'Gönder', tone: 'primary' })));
    await expect(first).resolves.toBe(false);
    expect(await screen.findByRole('alertdialog', {})).toHaveTextContent('İkinci');
    await user.click(screen.getByRole('button', { name: 'Vazgeç' }));
    await expect(second).resolves.toBe(false);
  });
});

const schema = z.object({ name: z.string().min(2, 'En az 2 karakter girin.') });

function NameDialog({ onSubmit, onOpenChange }: { onSubmit: (v: { name: string }) => Promise<unknown>; onOpenChange: (o: boolean) => void }) {
  return (
    <FormDialog open onOpenChange={onOpenChange} title="Sınıf" schema={schema} values={{ name: '' }} onSubmit={onSubmit} successMessage="Kaydedildi">
      <FormField name="name" label="Ad" render={({ invalid, ...field }) => <Input {...field} aria-invalid={invalid} />} />
    </FormDialog>
  );
}

describe('FormDialog', () => {
  it('validates on leaving a field, keeps the typed values on failure and closes on success', async () => {
    const onOpenChange = vi.fn();
    const outcomes = [Promise.reject(new ApiError({ message: 'Ad zaten var.', status: 422 })), Promise.resolve({ id: 1 })];
    outcomes[0]!.catch(() => {});
    const onSubmit = vi.fn(() => outcomes.shift()!);
    render(<NameDialog onSubmit={onSubmit} onOpenChange={onOpenChange} />);
    const input = screen.getByLabelText('Ad');
    await user.type(input, 'A');
    await user.tab();
    expect(await screen.findByRole('alert')).toHaveTextContent('En az 2 karakter girin.');
    await user.type(input, 'yşe');
    await user.click(screen.getByRole('button', { name: 'Kaydet' }));
    await waitFor(() => expect(toastTitles()).toContain('Ad zaten var.'));
    expect(onOpenChange).not.toHaveBeenCalled();
    expect(input).toHaveValue('Ayşe');
    await user.click(screen.getByRole('button', { name: 'Kaydet' }));
    await waitFor(() => expect(onOpenChange).toHaveBeenCalledWith(false));
    expect(onSubmit).toHaveBeenLastCalledWith({ name: 'Ayşe' }, expect.anything());
    expect(toastTitles()).toContain('Kaydedildi');
  });

  it('cannot be closed while the submit runs', async () => {
    const onOpenChange = vi.fn();
    let finish!: () => void;
    render(<NameDialog onOpenChange={onOpenChange} onSubmit={() => new Promise<void>((resolve) => (finish = resolve))} />);
    await user.type(screen.getByLabelText('Ad'), 'Ali');
    await user.click(screen.getByRole('button', { name: 'Kaydet' }));
    // The form checks its fields first; the close guard holds once the submit itself runs.
    await waitFor(() => expect(screen.getByRole('button', { name: 'Kaydet' })).toHaveAttribute('aria-busy', 'true'));
    await user.keyboard('{Escape}');
    await user.click(screen.getByRole('button', { name: 'Vazgeç' }));
    expect(onOpenChange).not.toHaveBeenCalled();
    await act(async () => finish());
    expect(onOpenChange).toHaveBeenCalledWith(false);
  });

  it('stays open with its input and says nothing when the submit asks it to', async () => {
    const onOpenChange = vi.fn();
    const onSubmit = vi.fn(async () => STAY_OPEN);
    render(<NameDialog onOpenChange={onOpenChange} onSubmit={onSubmit} />);
    await user.type(screen.getByLabelText('Ad'), 'Ali');
    await user.click(screen.getByRole('button', { name: 'Kaydet' }));
    await waitFor(() => expect(onSubmit).toHaveBeenCalled());
    await waitFor(() => expect(screen.getByRole('button', { name: 'Kaydet' })).not.toHaveAttribute('aria-busy', 'true'));
    expect(onOpenChange).not.toHaveBeenCalled();
    expect(toastTitles()).not.toContain('Kaydedildi');
    expect(screen.getByLabelText('Ad')).toHaveValue('Ali');
  });
});
