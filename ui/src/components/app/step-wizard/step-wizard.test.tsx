// @vitest-environment jsdom
import { cleanup, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useForm } from 'react-hook-form';
import { toast } from 'sonner';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { z } from 'zod';
import { ApiError } from '@/lib/api';
import { StepWizard, type WizardStep } from './step-wizard';

interface Values { kind: string; name: string }

function Wizard({ action, onFinish }: { action: () => Promise<void>; onFinish: (v: Values) => void }) {
  const form = useForm<Values>({ defaultValues: { kind: 'short', name: '' } });
  const steps: WizardStep<Values>[] = [
    {
      id: 'name',
      title: 'Ad',
      schema: z.object({ name: z.string().min(1, 'Ad gerekli') }),
      action,
      render: ({ active }) => (
        <>
          <input aria-label="Ad" {...form.register('name')} />
          <span>{active ? 'ad etkin' : 'ad gizli'}</span>
          <span role="alert">{form.formState.errors.name?.message}</span>
        </>
      ),
    },
    { id: 'extra', title: 'Ek', hidden: (v) => v.kind === 'short', render: () => <p>ek adım</p> },
    { id: 'end', title: 'Son', render: ({ active }) => <p>{active ? 'son etkin' : 'son gizli'}</p> },
  ];
  return <StepWizard form={form} steps={steps} finishLabel="Bitir" onFinish={onFinish} />;
}

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('StepWizard', () => {
  it('checks the schema, runs the action, keeps every step mounted and finishes with the values', async () => {
    const user = userEvent.setup({ delay: null });
    const action = vi.fn(() => Promise.resolve());
    const onFinish = vi.fn();
    render(<Wizard action={action} onFinish={onFinish} />);
    expect(screen.getByText('Adım 1 / 2')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Devam et' }));
    expect(await screen.findByText('Ad gerekli')).toBeInTheDocument();
    expect(action).not.toHaveBeenCalled();

    await user.type(screen.getByRole('textbox', { name: 'Ad' }), 'Deneme');
    await user.click(screen.getByRole('button', { name: 'Devam et' }));
    expect(await screen.findByText('son etkin')).toBeInTheDocument();
    expect(screen.getByText('ad gizli')).toBeInTheDocument(); // still mounted
    expect(screen.getByText('Adım 2 / 2')).toBeInTheDocument();
    expect(action).toHaveBeenCalledTimes(1);

    await user.click(screen.getByRole('button', { name: 'Bitir' }));
    expect(onFinish).toHaveBeenCalledWith({ kind: 'short', name: 'Deneme' });
    await user.click(screen.getByRole('button', { name: 'Geri' }));
    expect(screen.getByText('ad etkin')).toBeInTheDocument();
  });

  it.each([
    ['its own error as a toast', new Error('Dosyalar okunamadı'), 1],
    ['a request error only through the global handler', new ApiError({ message: 'Sunucu hatası' }), 0],
  ])('keeps the step when the action fails, showing %s', async (_, failure, toasts) => {
    const user = userEvent.setup({ delay: null });
    const error = vi.spyOn(toast, 'error');
    render(<Wizard action={() => Promise.reject(failure)} onFinish={vi.fn()} />);
    await user.type(screen.getByRole('textbox', { name: 'Ad' }), 'Deneme');
    await user.click(screen.getByRole('button', { name: 'Devam et' }));
    await waitFor(() => expect(screen.getByRole('button', { name: 'Devam et' })).toBeEnabled());
    expect(screen.getByText('ad etkin')).toBeInTheDocument();
    expect(error).toHaveBeenCalledTimes(toasts);
  });
});
