import type { UseMutationResult } from '@tanstack/react-query';
import { useMemo, type ReactNode } from 'react';
import type { DefaultValues, FieldValues, UseFormReturn } from 'react-hook-form';
import type { z } from 'zod';
import { FormDialog } from '@/components/app/dialogs';

type Texts = { create: string; edit: string };

export interface RecordFormDialogProps<T, V extends FieldValues, F = V> {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  as?: 'dialog' | 'sheet';
  /** The record being edited; none for a new one. */
  record: T | null | undefined;
  titles: Texts;
  /** "Oluştur" and "Güncelle" unless given. */
  submitLabels?: Texts;
  successMessages: Texts;
  schema: z.ZodType<V, FieldValues>;
  empty: DefaultValues<V>;
  valuesOf: (record: T) => V;
  /** What the change sends, from the form's values; the values themselves unless given. */
  fieldsOf?: (values: V, form: UseFormReturn<V>, record: T | undefined) => F;
  changes: {
    create: UseMutationResult<void, Error, F>;
    update: UseMutationResult<void, Error, { original: T; fields: F }>;
  };
  /** The fields; `editing` tells the edit form from the create form. */
  children: (editing: boolean, form: UseFormReturn<V>) => ReactNode;
}

const SUBMIT_LABELS: Texts = { create: 'Oluştur', edit: 'Güncelle' };

/** The create-or-edit dialog of one record. */
export function RecordFormDialog<T, V extends FieldValues, F = V>(props: RecordFormDialogProps<T, V, F>) {
  const { record, valuesOf, changes, fieldsOf = (values: V) => values as unknown as F } = props;
  const editing = record != null;
  const submitLabels = props.submitLabels ?? SUBMIT_LABELS;
  // The form resets whenever this object changes, so it must not change while the user types.
  const values = useMemo(() => (record ? (valuesOf(record) as DefaultValues<V>) : undefined), [record, valuesOf]);
  return (
    <FormDialog<V>
      as={props.as}
      open={props.open}
      onOpenChange={props.onOpenChange}
      title={editing ? props.titles.edit : props.titles.create}
      submitLabel={editing ? submitLabels.edit : submitLabels.create}
      successMessage={editing ? props.successMessages.edit : props.successMessages.create}
      schema={props.schema}
      defaultValues={props.empty}
      values={values}
      onSubmit={async (formValues, form) => {
        const fields = fieldsOf(formValues, form, record ?? undefined);
        if (record) await changes.update.mutateAsync({ original: record, fields });
        else await changes.create.mutateAsync(fields);
      }}
    >
      {(form) => props.children(editing, form)}
    </FormDialog>
  );
}
