import { FormField } from '@/components/app/dialogs';
import { Input } from '@/components/ui/input';
import { Textarea } from '@/components/ui/textarea';

/** A labelled text input of the surrounding form; `lines` makes it a text area. */
export function TextField({ name, label, lines, placeholder }: { name: string; label: string; lines?: number; placeholder?: string }) {
  return (
    <FormField
      name={name}
      label={label}
      render={({ invalid, value, ...field }) =>
        lines ? (
          <Textarea {...field} rows={lines} value={(value as string | undefined) ?? ''} aria-invalid={invalid} placeholder={placeholder} />
        ) : (
          <Input {...field} value={(value as string | undefined) ?? ''} aria-invalid={invalid} autoComplete="off" placeholder={placeholder} />
        )
      }
    />
  );
}
