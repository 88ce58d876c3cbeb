import { useMemo, useRef } from 'react';
import { useFormContext, useWatch } from 'react-hook-form';
import { FormDialog, useConfirm } from '@/components/app/dialogs';
import { DocumentFilesField } from '@/components/app/documents';
import { SwitchField } from '@/components/app/form-fields';
import { ClassAndBranchFields, StudentsField } from '@/components/app/lookup-selects';
import { useInstitution } from '@/auth/institution';
import { createBody, createSchema, type CreateValues } from '../forms';
import { useHomeworkChanges } from '../hooks';
import { LessonDetailsAndDeadline } from './homework-fields';

const DEFAULTS: CreateValues = {
  individual: false, classes_id: null, classes_branch_id: null, students: [], lessons_id: undefined as unknown as number,
  documents: [], homework_details: '', homework_time: '',
};

const NOTICE_TAIL = 'Mobil uygulamayı kullananlara anlık bildirim, kullanmayanlara SMS gider (öğrencinin ve velinin telefonuna).';

function CreateFields() {
  const { control } = useFormContext<CreateValues>();
  const individual = useWatch({ control, name: 'individual' });
  return (
    <>
      <SwitchField name="individual" label="Bireysel Ödev" />
      {individual ? <StudentsField /> : <ClassAndBranchFields />}
      <LessonDetailsAndDeadline>
        <DocumentFilesField />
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
