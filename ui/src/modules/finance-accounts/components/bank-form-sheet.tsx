import { useMemo } from 'react';
import { useWatch } from 'react-hook-form';
import { SearchableSelect } from '@/components/app/filters';
import { Label } from '@/components/ui/label';
import { Switch } from '@/components/ui/switch';
import { useInstitution } from '@/auth/institution';
import type { Id } from '@/lib/api';
import { LOOKUPS, nameLabel, toOptions, useLookup, valueById } from '@/lib/lookups';
import { EMPTY_BANK, bankSchema, bankValuesOf, type BankFormValues } from '../forms';
import { useBankChanges } from '../hooks';
import type { BankAccount } from '../types';
import { IbanInput } from './iban-input';
import { CommitField, FormField, NumberField, TextField } from '@/components/app/form-fields';
import { RecordFormDialog } from '@/components/app/record-screens';

export interface BankFormSheetProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  bank: BankAccount | null;
}

function BankSelect() {
  const { companyId } = useInstitution();
  const banks = useLookup(LOOKUPS.banksAll, companyId);
  const options = useMemo(() => toOptions(banks.data ?? [], valueById, nameLabel), [banks.data]);
  return (
    <CommitField
      name="bank_id"
      label="Banka"
      render={({ id, value, commit }) => (
        <SearchableSelect
          id={id}
          value={value as Id | null}
          options={options}
          loading={banks.isLoading}
          placeholder="Banka seçin"
          emptyText="Banka bulunamadı"
          onChange={commit}
        />
      )}
    />
  );
}

function TerminalFields() {
  const pos = useWatch<BankFormValues, 'is_pos'>({ name: 'is_pos' });
  return (
    <>
      <FormField
        name="is_pos"
        render={({ value, onChange, id }) => (
          <div className="flex items-center gap-3">
            <Switch id={id} checked={value === true} onCheckedChange={onChange} />
            <Label htmlFor={id}>Tanımlı cihazı var mı?</Label>
          </div>
        )}
      />
      {pos && <NumberField name="blockage_day" label="Blokaj Gün Sayısı" />}
    </>
  );
}

/** "Banka Oluştur" and "Banka Bilgilerini Düzenle", as a sheet from the right. */
export function BankFormSheet({ bank, ...dialog }: BankFormSheetProps) {
  return (
    <RecordFormDialog
      {...dialog}
      as="sheet"
      record={bank}
      titles={{ create: 'Banka Oluştur', edit: 'Banka Bilgilerini Düzenle' }}
      successMessages={{ create: 'Banka başarıyla oluşturuldu.', edit: 'Banka başarıyla güncellendi.' }}
      schema={bankSchema}
      empty={EMPTY_BANK}
      valuesOf={bankValuesOf}
      changes={useBankChanges()}
    >
      {() => (
        <>
          <BankSelect />
          <TextField name="account_name" label="Hesap Adı" />
          <TextField name="account_no" label="Hesap Numarası" />
          <TextField name="bank_branch" label="Şube" />
          <FormField
            name="iban"
            label="IBAN"
            render={({ value, onChange, onBlur, id, invalid }) => (
              <IbanInput id={id} value={value as string} onChange={onChange} onBlur={onBlur} aria-invalid={invalid} />
            )}
          />
          <TerminalFields />
        </>
      )}
    </RecordFormDialog>
  );
}
