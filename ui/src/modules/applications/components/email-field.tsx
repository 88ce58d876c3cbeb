import { useFormContext } from 'react-hook-form';
import { Button } from '@/components/ui/button';
import { useEmailSuggestion } from '../hooks';
import { TextField } from '@/components/app/form-fields';

export interface EmailFieldProps {
  name: 'email' | 'parent_email';
  label: string;
  /** The name the suggestion is made from, at the moment of the click. */
  nameOf: () => string;
}

/** An e-mail input with "Email Oluştur": a suggestion, when there is one, is written in and validated. */
export function EmailField({ name, label, nameOf }: EmailFieldProps) {
  const form = useFormContext();
  const { busy, suggest } = useEmailSuggestion();
  const generate = async () => {
    const email = await suggest(nameOf());
    if (email) form.setValue(name, email, { shouldDirty: true, shouldTouch: true, shouldValidate: true });
  };
  return (
    <div className="flex flex-col gap-1.5">
      <fieldset disabled={busy} className="m-0 min-w-0 border-0 p-0">
        <TextField name={name} label={label} inputMode="email" />
      </fieldset>
      <Button
        variant="outline"
        size="sm"
        className="self-start"
        disabled={busy}
        busy={busy}
        data-action={name === 'email' ? 'generate-email' : 'generate-parent-email'}
        onClick={() => void generate()}
      >
        Email Oluştur
      </Button>
    </div>
  );
}
