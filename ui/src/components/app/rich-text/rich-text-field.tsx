import { FormField } from '@/components/app/form-fields';
import { RichTextEditor } from './rich-text-editor';

/** A rich text as a field of the surrounding form, with image upload, at most 320 px high. */
export function RichTextField({ name, label }: { name: string; label: string }) {
  return (
    <FormField
      name={name}
      label={label}
      render={({ value, onChange, onBlur, id, invalid }) => (
        <div onBlur={onBlur}>
          <RichTextEditor id={id} aria-label={label} invalid={invalid} imageUpload className="max-h-80 overflow-auto" value={(value as string) ?? ''} onChange={onChange} />
        </div>
      )}
    />
  );
}
