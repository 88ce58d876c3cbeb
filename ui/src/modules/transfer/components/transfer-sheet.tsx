import { useEffect, useMemo, useRef } from 'react';
import { useFormContext, useWatch } from 'react-hook-form';
import { FormDialog } from '@/components/app/dialogs';
import { CommitField, FormField } from '@/components/app/form-fields';
import { MoneyInput, SearchableSelect, SelectInput } from '@/components/app/filters';
import { Textarea } from '@/components/ui/textarea';
import { useInstitution } from '@/auth/institution';
import { LOOKUPS, bankLabel, cashLabel, toOptions, useLookup, valueByUniqueId } from '@/lib/lookups';
import { EMPTY_TRANSFER, amountText, transferSchema, transferValuesOf, type Transfer, type TransferFormValues } from '../forms';
import { useTransferChanges } from '../hooks';

const NO_KIND = '-';
const KINDS = [
  { value: NO_KIND, label: '-' },
  { value: 'banka', label: 'Banka' },
  { value: 'kasa', label: 'Kasa' },
];

const ACCOUNT_TEXTS = {
  banka: { suffix: ' Banka Seçimi', placeholder: 'Banka Seçin', empty: 'Banka Bulunamadı' },
  kasa: { suffix: ' Kasa Seçimi', placeholder: 'Kasa Seçin', empty: 'Kasa Bulunamadı' },
} as const;

/** "Kaynak" or "Hedef": the kind, then, once chosen, the account of that kind. */
function SideFields({ side, title, placeholder }: { side: 'source' | 'target'; title: string; placeholder: string }) {
  const { companyId } = useInstitution();
  const { setValue } = useFormContext<TransferFormValues>();
  const kind = useWatch<TransferFormValues, `${typeof side}.kind`>({ name: `${side}.kind` });
  const banks = useLookup(LOOKUPS.banks, companyId, { enabled: kind === 'banka' });
  const cashes = useLookup(LOOKUPS.cashes, companyId, { enabled: kind === 'kasa' });
  const options = useMemo(
    () => (kind === 'banka' ? toOptions(banks.data ?? [], valueByUniqueId, bankLabel) : toOptions(cashes.data ?? [], valueByUniqueId, cashLabel)),
    [kind, banks.data, cashes.data],
  );
  return (
    <>
      <CommitField
        name={`${side}.kind`}
        label={title}
        render={({ id, value, commit }) => (
          <SelectInput
            id={id}
            value={value === '' ? null : (value as string)}
            options={KINDS}
            placeholder={placeholder}
            onChange={(next) => {
              setValue(`${side}.account`, '');
              commit(next === NO_KIND || next === null ? '' : next);
            }}
          />
        )}
      />
      {(kind === 'banka' || kind === 'kasa') && (
        <CommitField
          name={`${side}.account`}
          label={`${title}${ACCOUNT_TEXTS[kind].suffix}`}
          render={({ id, value, commit }) => (
            <SearchableSelect
              id={id}
              value={value === '' ? null : (value as string)}
              options={options}
              loading={kind === 'banka' ? banks.isLoading : cashes.isLoading}
              placeholder={ACCOUNT_TEXTS[kind].placeholder}
              emptyText={ACCOUNT_TEXTS[kind].empty}
              onChange={(next) => commit(next == null ? '' : String(next))}
            />
          )}
        />
      )}
    </>
  );
}

export interface TransferSheetProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  transfer: Transfer | null;
}

/** "Virman Oluştur" and "Virman Bilgilerini Düzenle". */
export function TransferSheet({ open, onOpenChange, transfer }: TransferSheetProps) {
  const { create, update } = useTransferChanges();
  const values = useMemo(() => (transfer ? transferValuesOf(transfer) : undefined), [transfer]);
  // The amount as the user typed it, sent as text; each opening starts without one.
  const typed = useRef('');
  useEffect(() => {
    if (open) typed.current = '';
  }, [open]);
  return (
    <FormDialog<TransferFormValues>
      as="sheet"
      open={open}
      onOpenChange={onOpenChange}
      title={transfer ? 'Virman Bilgilerini Düzenle' : 'Virman Oluştur'}
      submitLabel={transfer ? 'Güncelle' : 'Oluştur'}
      successMessage={transfer ? 'Virman başarıyla güncellendi.' : 'Virman başarıyla oluşturuldu.'}
      schema={transferSchema}
      defaultValues={EMPTY_TRANSFER}
      values={values}
      onSubmit={async (fields) => {
        if (transfer) await update.mutateAsync({ row: transfer, values: fields, typed: typed.current });
        else await create.mutateAsync({ values: fields, typed: typed.current || amountText(fields.price) });
      }}
    >
      <SideFields side="source" title="Kaynak" placeholder="Kaynak seçin" />
      <SideFields side="target" title="Hedef" placeholder="Hedef seçin" />
      <CommitField
        name="price"
        label="Tutar"
        render={({ id, value, commit }) => (
          <MoneyInput
            id={id}
            allowNegative={false}
            value={value as number | null}
            onChange={(next) => {
              typed.current = amountText(next);
              commit(next);
            }}
          />
        )}
      />
      <FormField
        name="description"
        label="Açıklama"
        render={({ invalid, value, ...field }) => <Textarea {...field} rows={3} value={(value as string | undefined) ?? ''} aria-invalid={invalid} />}
      />
    </FormDialog>
  );
}
