// @vitest-environment jsdom
import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { FormDialog } from '@/components/app/dialogs';
import { FormField } from '@/components/app/form-fields';
import { definiteSchema, type DefiniteSchemaContext } from '../forms';

const user = userEvent.setup({ delay: null });

type Choice = { class: number; class_branch: number };

function ChoiceDialog({ lookups, onSubmit }: { lookups: Omit<DefiniteSchemaContext, 'isAcademy'>; onSubmit: (v: Choice) => Promise<unknown> }) {
  const schema = definiteSchema({ isAcademy: false, ...lookups }).pick({ class: true, class_branch: true });
  return (
    <FormDialog open onOpenChange={() => {}} title="Kesin Kayıt" schema={schema} values={{ class: 3, class_branch: 9 }} onSubmit={onSubmit}>
      <FormField name="class" label="Sınıfı" render={() => <span />} />
      <FormField name="class_branch" label="Şube" render={() => <span />} />
    </FormDialog>
  );
}

describe('the definite dialog with lookups that arrive after it opened', () => {
  it('checks the chosen class and branch against the lookups once they are there', async () => {
    const onSubmit = vi.fn(() => new Promise(() => {}));
    const view = render(<ChoiceDialog lookups={{}} onSubmit={onSubmit} />);
    // The lookups arrive: class 3 exists, branch 9 is not among the branches.
    view.rerender(<ChoiceDialog lookups={{ classes: [{ id: 3 }], branches: [{ id: 8 }] }} onSubmit={onSubmit} />);
    await user.click(screen.getByRole('button', { name: 'Kaydet' }));
    expect(await screen.findByText('Lütfen şube seçin')).toBeInTheDocument();
    expect(screen.queryByText('Lütfen sınıfını seçin')).toBeNull();
    expect(onSubmit).not.toHaveBeenCalled();
  });
});
