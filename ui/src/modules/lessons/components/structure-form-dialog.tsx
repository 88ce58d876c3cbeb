import type { UseMutationResult } from '@tanstack/react-query';
import { useMemo, type ReactNode } from 'react';
import type { DefaultValues, FieldValues } from 'react-hook-form';
import type { z } from 'zod';
import { FormDialog } from '@/components/app/dialogs';

type Texts = { create: string; edit: string };

export interface StructureFormDialogProps<T, F extends FieldValues> {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The record being edited; none for a new one. */
  record: T | null | undefined;
  titles: Texts;
  successMessages: Texts;
  schema: z.ZodType<F, FieldValues>;
  empty: DefaultValues<F>;
  valuesOf: (record: T) => F;
  changes: {
    create: UseMutationResult<void, Error, F>;
    update: UseMutationResult<void, Error, { original: T; fields: F }>;
  };
  /** The fields; `editing` tells the edit form from the create form. */
  children: (editing: boolean) => ReactNode;
}

/** The create-or-edit dialog of one list of the teaching structure: "Oluştur" or "Güncelle". */
export function StructureFormDialog<T, F extends FieldValues>(props: StructureFormDialogProps<T, F>) {
  const { record, valuesOf, changes } = props;
  const editing = record != null;
  // The form resets whenever this object changes, so it must not change while the user types.
  const values = useMemo(() => (record ? (valuesOf(record) as DefaultValues<F>) : undefined), [record, valuesOf]);
  return (
    <FormDialog<F>
      open={props.open}
      onOpenChange={props.onOpenChange}
      title={editing ? props.titles.edit : props.titles.create}
      submitLabel={editing ? 'Güncelle' : 'Oluştur'}
      successMessage={editing ? props.successMessages.edit : props.successMessages.create}
      schema={props.schema}
      defaultValues={props.empty}
      values={values}
      onSubmit={async (fields) => {
        if (record) await changes.update.mutateAsync({ original: record, fields });
        else await changes.create.mutateAsync(fields);
      }}
    >
      {props.children(editing)}
    </FormDialog>
  );
}
