import { useMemo } from 'react';
import { FormDialog } from '@/components/app/dialogs';
import { todayApiDate } from '@/lib/format';
import { ACTIVITY_KINDS, activityDefaults, activitySchema, createActivityBody, type ActivityFormValues, type ActivityKind, type CurrentAccount } from '../forms';
import { useActivityChanges } from '../hooks';
import { ActivityFields } from './activity-fields';

export interface ActivitySheetProps {
  account: CurrentAccount;
  /** The kind being entered; none while closed. */
  kind: ActivityKind | null;
  onClose: () => void;
}

/** "Ödeme Oluştur", "Tahsilat Oluştur", "Cariyi Alacaklandır" or "Cariyi Borçlandır" for the account. */
export function ActivitySheet({ account, kind, onClose }: ActivitySheetProps) {
  const { create } = useActivityChanges();
  const spec = kind ? ACTIVITY_KINDS[kind] : null;
  // The form starts from these each time it opens; a new object per render would reset it while typing.
  const schema = useMemo(() => activitySchema(todayApiDate()), []);
  const defaults = useMemo(() => activityDefaults(kind ?? 'payment'), [kind]);
  return (
    <FormDialog<ActivityFormValues>
      as="sheet"
      size="lg"
      open={kind !== null}
      onOpenChange={(open) => !open && onClose()}
      title={spec?.title ?? ''}
      submitLabel="Oluştur"
      successMessage={spec?.success}
      schema={schema}
      defaultValues={defaults}
      onSubmit={async (values) => {
        if (kind) await create.mutateAsync({ kind, body: createActivityBody(kind, account, values) });
      }}
    >
      {(form) => <ActivityFields form={form} />}
    </FormDialog>
  );
}
