import { useMemo, useRef } from 'react';
import { useFormContext, useWatch } from 'react-hook-form';
import { FormDialog, useConfirm } from '@/components/app/dialogs';
import { MultiSelect } from '@/components/app/filters';
import { FormField, SwitchField } from '@/components/app/form-fields';
import { FilePicker } from '@/components/app/upload';
import { useInstitution } from '@/auth/institution';
import { LOOKUPS, studentLabel, useLookup } from '@/lib/lookups';
import { createBody, createSchema, type CreateValues } from '../forms';
import { useHomeworkChanges } from '../hooks';
import { ClassAndBranchFields, LessonDetailsAndDeadline } from './homework-fields';

const DEFAULTS: CreateValues = {
  individual: false, classes_id: null, classes_branch_id: null, students: [], lessons_id: undefined as unknown as number,
  documents: [], homework_details: '', homework_time: '',
};

const NOTICE_TAIL = 'Mobil uygulamayı kullananlara anlık bildirim, kullanmayanlara SMS gider (öğrencinin ve velinin telefonuna).';

/** The definite registrations of the active period. */
function StudentsField() {
  const { companyId } = useInstitution();
  const registrations = useLookup(LOOKUPS.registrations, companyId);
  const options = useMemo(
    () =>
      (registrations.data?.results ?? [])
        .filter((r) => (r.period as { is_active?: boolean } | null | undefined)?.is_active !== false)
        .map((r) => ({ value: r.id as number, label: studentLabel(r) })),
    [registrations.data],
  );
  return (
    <FormField
      name="students"
      label="Öğrenci Adı"
      render={({ value, onChange, onBlur, id }) => (
        <MultiSelect
          id={id}
          options={options}
          loading={registrations.isLoading}
          placeholder="Öğrenci seçin"
          value={((value as CreateValues['students']) ?? []).map((s) => s.value)}
          onChange={(values) => {
            onChange(options.filter((o) => values.includes(o.value)));
            onBlur();
          }}
        />
      )}
    />
  );
}

function CreateFields() {
  const { control } = useFormContext<CreateValues>();
  const individual = useWatch({ control, name: 'individual' });
  return (
    <>
      <SwitchField name="individual" label="Bireysel Ödev" />
      {individual ? <StudentsField /> : <ClassAndBranchFields />}
      <LessonDetailsAndDeadline>
        <FormField
          name="documents"
          label="Doküman Ekle"
          render={({ value, onChange, id }) => (
            <div className="flex flex-col gap-1">
              <FilePicker
                id={id}
                multiple
                accept=".pdf,.doc,.docx,application/pdf,application/msword,application/vnd.openxmlformats-officedocument.wordprocessingml.document"
                onFiles={(files) => onChange(files)}
              />
              {((value as File[]) ?? []).map((f) => (
                <span key={f.name} className="text-sm text-muted-foreground">
                  {f.name}
                </span>
              ))}
            </div>
          )}
        />
      </LessonDetailsAndDeadline>
    </>
  );
}

/** "Ödev Oluştur": asks before notifying; cancelling the question keeps the dialog and its input. */
export function CreateDialog({ open, onOpenChange }: { open: boolean; onOpenChange: (open: boolean) => void }) {
  const { companyId } = useInstitution();
  const confirm = useConfirm();
  const { create } = useHomeworkChanges();
  const schema = useMemo(() => createSchema(), []);
  const kept = useRef(false);
  return (
    <FormDialog<CreateValues, boolean>
      open={open}
      onOpenChange={(next) => {
        // The question was cancelled: the form stays open as typed.
        if (!next && kept.current) {
          kept.current = false;
          return;
        }
        onOpenChange(next);
      }}
      title="Ödev Oluştur"
      submitLabel="Oluştur"
      schema={schema}
      defaultValues={DEFAULTS}
      successMessage={(sent) => (sent ? 'Ödev başarıyla oluşturuldu.' : undefined)}
      onSubmit={async (values) => {
        const message = values.individual
          ? `Seçilen **${values.students.length}** öğrenciye ve velisine ödev bildirimi gönderilecek. ${NOTICE_TAIL}`
          : `Seçilen sınıf ve şubenin bildirim izni açık öğrencilerine ve velilerine ödev bildirimi gönderilecek. ${NOTICE_TAIL}`;
        let sent = false;
        await confirm({
          title: 'Ödev Oluştur',
          message: `${message} Devam etmek istiyor musunuz?`,
          confirmLabel: 'Oluştur ve Gönder',
          tone: 'primary',
          onConfirm: async () => {
            await create.mutateAsync(createBody(values, companyId));
            sent = true;
          },
        });
        kept.current = !sent;
        return sent;
      }}
    >
      <CreateFields />
    </FormDialog>
  );
}
