import { FormField } from '@/components/app/dialogs';
import { Input } from '@/components/ui/input';

/** A labelled text input of the surrounding form. */
export function TextField({ name, label }: { name: string; label: string }) {
  return (
    <FormField
      name={name}
      label={label}
      render={({ invalid, value, ...field }) => (
        <Input {...field} value={(value as string | undefined) ?? ''} aria-invalid={invalid} autoComplete="off" />
      )}
    />
  );
}
