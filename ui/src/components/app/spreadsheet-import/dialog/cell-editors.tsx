import { useState } from 'react';
import { SearchableSelect, type SelectOption } from '@/components/app/filters';
import { cn } from '@/components/ui/cn';
import { Switch } from '@/components/ui/switch';
import type { CellValue, ImportField } from '../core/types';

interface CellEditorProps {
  field: ImportField;
  value: CellValue;
  label: string;
  invalid: boolean;
  description?: string;
  placeholder: string;
  onCommit: (value: CellValue) => void;
}

/** The editor of one review cell, by the field's type. */
export function CellEditor(props: CellEditorProps) {
  const { field } = props;
  switch (field.fieldType.type) {
    case 'select':
      return <SelectCell {...props} options={field.fieldType.options.map((o) => ({ value: o.value, label: o.label }))} />;
    case 'checkbox':
      return (
        <Switch
          aria-label={props.label}
          aria-invalid={props.invalid || undefined}
          aria-description={props.description}
          checked={props.value === true}
          onCheckedChange={(checked) => props.onCommit(checked)}
        />
      );
    case 'input':
      return <TextCell {...props} />;
  }
}

/** Commits on leaving or Enter, goes back to the stored text on Escape. */
function TextCell({ value, label, invalid, description, onCommit }: CellEditorProps) {
  const stored = value === undefined ? '' : String(value);
  const [draft, setDraft] = useState(stored);
  // A value changed from elsewhere (the row below moving up after a discard, say) replaces the draft.
  const [shown, setShown] = useState(stored);
  if (shown !== stored) {
    setShown(stored);
    setDraft(stored);
  }
  const commit = () => {
    if (draft !== stored) onCommit(draft === '' ? undefined : draft);
  };
  return (
    <input
      aria-label={label}
      aria-invalid={invalid || undefined}
      aria-description={description}
      value={draft}
      onChange={(event) => setDraft(event.target.value)}
      onBlur={commit}
      onKeyDown={(event) => {
        if (event.key === 'Enter') {
          event.preventDefault();
          commit();
        } else if (event.key === 'Escape') {
          event.preventDefault();
          event.stopPropagation();
          setDraft(stored);
        }
      }}
      className={cn(
        'h-8 w-full min-w-0 rounded-md border border-transparent bg-transparent px-2 text-sm outline-none',
        'hover:border-border focus-visible:border-ring focus-visible:bg-background focus-visible:ring-2 focus-visible:ring-ring/30',
      )}
    />
  );
}

function SelectCell({ value, label, placeholder, onCommit, options }: CellEditorProps & { options: SelectOption[] }) {
  return (
    <SearchableSelect
      aria-label={label}
      value={typeof value === 'string' || typeof value === 'number' ? value : null}
      options={options}
      placeholder={placeholder}
      onChange={(chosen) => onCommit(chosen ?? undefined)}
    />
  );
}
