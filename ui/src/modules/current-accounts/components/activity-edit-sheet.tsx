import { Trash2, Unlock } from 'lucide-react';
import { useMemo, useState } from 'react';
import { dirtyNames } from '@/components/app/form-fields';
import { FormDialog, useConfirm } from '@/components/app/dialogs';
import { Button } from '@/components/ui/button';
import { useCan } from '@/auth/hooks';
import { useInstitution } from '@/auth/institution';
import { formatMoney, todayApiDate } from '@/lib/format';
import { LOOKUPS, useLookup } from '@/lib/lookups';
import { ROLE } from '@/lib/permissions';
import { activitySchema, activityValuesOf, editActivityBody, editSuccess, editTitle, type Activity, type ActivityFormValues } from '../forms';
import { useActivityChanges } from '../hooks';
import { ActivityFields } from './activity-fields';

export interface ActivityEditSheetProps {
  activity: Activity | null;
  onClose: () => void;
}

/** An activity, locked until "Düzenlemeyi Aç"; "Düzenle" sends only when something changed. */
export function ActivityEditSheet({ activity, onClose }: ActivityEditSheetProps) {
  const { companyId } = useInstitution();
  const methods = useLookup(LOOKUPS.paymentMethods, companyId).data;
  const { update, remove } = useActivityChanges();
  const confirm = useConfirm();
  const mayEdit = useCan(ROLE.CURRENT_ACCOUNTS_EDIT);
  const mayDelete = useCan(ROLE.CURRENT_ACCOUNTS_DELETE);
  const [unlocked, setUnlocked] = useState(false);
  const schema = useMemo(() => activitySchema(todayApiDate()), []);
  const values = useMemo(() => (activity ? activityValuesOf(activity, methods ?? []) : undefined), [activity, methods]);
  const close = () => {
    setUnlocked(false);
    onClose();
  };
  const askDelete = (row: Activity) =>
    void confirm({
      title: 'Cari hesap hareket kaydını Sil',
      message: (
        <>
          <strong>{formatMoney(row.price)}</strong> tutarındaki <strong>{row.type}</strong> hareketini silmek istediğinize emin misiniz?
        </>
      ),
      successMessage: 'Cari hesap hareket kaydı başarıyla silindi.',
      onConfirm: async () => {
        await remove.mutateAsync(row);
        close();
      },
    });
  return (
    <FormDialog<ActivityFormValues, boolean>
      as="sheet"
      size="lg"
      open={activity !== null}
      onOpenChange={(open) => !open && close()}
      title={activity ? editTitle(activity) : ''}
      description={unlocked ? undefined : 'Düzenleme kapalı'}
      submitLabel="Düzenle"
      schema={schema}
      values={values}
      // Nothing changed: nothing is sent and no message shows.
      successMessage={(sent) => (sent && activity ? editSuccess(activity) : undefined)}
      onSubmit={async (typed, form) => {
        if (!activity) return false;
        const body = editActivityBody(activity, typed, dirtyNames(form.formState.dirtyFields));
        if (body) await update.mutateAsync(body);
        return body !== null;
      }}
    >
      {(form) => (
        <>
          <div className="flex flex-wrap gap-2">
            {mayEdit && !unlocked && (
              <Button type="button" variant="outline" onClick={() => setUnlocked(true)}>
                <Unlock aria-hidden />
                Düzenlemeyi Aç
              </Button>
            )}
            {mayDelete && activity && (
              <Button type="button" variant="destructive" onClick={() => askDelete(activity)}>
                <Trash2 aria-hidden />
                Sil
              </Button>
            )}
          </div>
          <fieldset disabled={!unlocked} className="m-0 min-w-0 border-0 p-0">
            <ActivityFields form={form} />
          </fieldset>
        </>
      )}
    </FormDialog>
  );
}
