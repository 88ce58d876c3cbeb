import { useFormContext, useWatch } from 'react-hook-form';
import { useNavigate } from 'react-router-dom';
import { FormDialog } from '@/components/app/dialogs';
import { FormField } from '@/components/app/form-fields';
import { SelectInput, type OptionValue, type SelectOption } from '@/components/app/filters';
import type { Id } from '@/lib/api';
import type { BranchListKind, BranchOption } from '../api';
import { useBranchChoices, useBranchList, useChangeBranch } from '../hooks';
import { branchChangeSchema, branchPeriodLabel, chooseInstitutionBranch, EMPTY_BRANCH_CHANGE, type BranchChangeValues } from '../rules';

const optionsOf = (rows: BranchOption[] | undefined, label: (row: BranchOption) => string): SelectOption[] =>
  (rows ?? []).map((row) => ({ value: row.id, label: label(row) }));

function DependentSelect({ name, label, kind, branchId, optionLabel }: {
  name: 'class' | 'branch' | 'period';
  label: string;
  kind: BranchListKind;
  branchId: Id | null;
  optionLabel: (row: BranchOption) => string;
}) {
  const query = useBranchList(kind, branchId);
  return (
    <FormField
      name={name}
      label={label}
      render={({ id, value, onChange, onBlur }) => (
        <SelectInput
          id={id}
          value={value as OptionValue | null}
          options={optionsOf(query.data, optionLabel)}
          placeholder="Seçiniz"
          loading={query.isFetching}
          disabled={branchId == null || query.isFetching}
          onChange={(next) => (onChange(next), onBlur())}
        />
      )}
    />
  );
}

function BranchFields({ open }: { open: boolean }) {
  const form = useFormContext<BranchChangeValues>();
  const branchId = useWatch({ control: form.control, name: 'branch_id' });
  const choices = useBranchChoices(open);
  return (
    <div className="flex flex-col gap-4">
      <FormField
        name="branch_id"
        label="Kurumun Şubeleri:"
        render={({ id, value, onBlur }) => (
          <SelectInput
            id={id}
            value={value as OptionValue | null}
            options={optionsOf(choices.data, (row) => String(row.company_name ?? ''))}
            placeholder="Şube seçin"
            loading={choices.isLoading}
            onChange={(next) => {
              const cleared = chooseInstitutionBranch(next);
              for (const [key, val] of Object.entries(cleared)) form.setValue(key as keyof BranchChangeValues, val, { shouldDirty: true });
              onBlur();
            }}
          />
        )}
      />
      <DependentSelect name="class" label="Sınıfı:" kind="classes" branchId={branchId} optionLabel={(row) => String(row.name ?? '')} />
      <DependentSelect name="branch" label="Şubesi:" kind="branches" branchId={branchId} optionLabel={(row) => String(row.name ?? '')} />
      <DependentSelect name="period" label="Dönemi:" kind="periods" branchId={branchId} optionLabel={branchPeriodLabel} />
    </div>
  );
}

export function BranchChangeDialog({ open, onOpenChange, studentId }: { open: boolean; onOpenChange: (open: boolean) => void; studentId: Id }) {
  const navigate = useNavigate();
  const change = useChangeBranch();
  return (
    <FormDialog<BranchChangeValues>
      open={open}
      onOpenChange={onOpenChange}
      title="Şube Değiştir"
      submitLabel="Güncelle"
      schema={branchChangeSchema as never}
      defaultValues={EMPTY_BRANCH_CHANGE}
      successMessage="Öğrenci şubesi başarıyla güncellendi"
      onSubmit={async (values) => {
        await change.mutateAsync({ student_id: studentId, branch_id: values.branch_id!, class: values.class!, branch: values.branch!, period: values.period! });
        void navigate('/applications/registration', { replace: true });
      }}
    >
      <BranchFields open={open} />
    </FormDialog>
  );
}
