import { useRef, useState } from 'react';
import { Controller } from 'react-hook-form';
import { z } from 'zod';
import { FormDialog, useConfirm } from '@/components/app/dialogs';
import { Dialog, DialogBody, DialogContent, DialogHeader, DialogTitle } from '@/components/ui/dialog';
import { Label } from '@/components/ui/label';
import { Tabs, TabsList, TabsTrigger } from '@/components/ui/tabs';
import { useInstitution } from '@/auth/institution';
import type { Id } from '@/lib/api';
import { platform } from '@/platform/platform';
import { devicesApi, type PersonTab } from '../api';
import { reportReaderFailure, useCountdown } from '../hooks';
import { readerPageAddress } from '../reader';
import { PersonSelect } from './person-select';

export const IDENTIFY_SECONDS = 10;

const schema = z
  .object({ tab: z.enum(['students', 'employees']), id: z.union([z.string(), z.number()]).nullable(), name: z.string() })
  .superRefine((v, ctx) => {
    if (v.id === null || v.id === '') ctx.addIssue({ code: 'custom', path: ['id'], message: v.tab === 'students' ? 'Öğrenci seçin.' : 'Personel seçin.' });
  });
type Values = z.infer<typeof schema>;
const EMPTY: Values = { tab: 'students', id: null, name: '' };

function Countdown({ onDone }: { onDone: () => void }) {
  const left = useCountdown(true, IDENTIFY_SECONDS, onDone);
  return (
    <Dialog open onOpenChange={() => undefined}>
      <DialogContent hideClose aria-describedby={undefined}>
        <DialogHeader>
          <DialogTitle>Kartı Okutun</DialogTitle>
        </DialogHeader>
        <DialogBody className="flex flex-col gap-2 text-sm">
          <p className="m-0">Lütfen tanımlayacağınız kartı cihaza okutun. {IDENTIFY_SECONDS} saniye içerisinde kartı okutmanız gerekmektedir.</p>
          <p className="m-0 font-semibold" role="timer">Kalan Süre: {left} Saniye</p>
        </DialogBody>
      </DialogContent>
    </Dialog>
  );
}

/** "Kart Tanımla": a student or staff member, the reader armed for them and its page opened; then ten seconds to read the card. */
export function IdentifyDialog({ open, onClose, productId, onArmed }: { open: boolean; onClose: () => void; productId: Id; onArmed: () => void }) {
  const { companyId } = useInstitution();
  const confirm = useConfirm();
  const [stage, setStage] = useState<'form' | 'countdown'>('form');
  const [values, setValues] = useState<Values>(EMPTY);
  const keepForm = useRef(false);

  const submit = async (typed: Values) => {
    setValues(typed);
    if (Number(productId) < 1 || !Number.isFinite(Number(productId))) throw new Error('Tanımlanamayan cihaz bilgisi.');
    let armed = false;
    await confirm({
      title: 'Kart Tanımla',
      message: (
        <>
          <strong>{typed.name}</strong> için kart tanımlama başlatılacak.
          <br />
          Okuldaki cihaz kart okutma kipine alınacak ve cihazın sayfası yeni pencerede açılacak. Cihaza okutulan kart bu kişiye tanımlanır. Devam
          etmek istiyor musunuz?
        </>
      ),
      confirmLabel: 'Tanımla',
      tone: 'primary',
      onConfirm: async () => {
        const person = typed.tab === 'students' ? { registration_id: typed.id! } : { employee_id: typed.id! };
        try {
          const answer = await devicesApi.identify(companyId, { product_id: productId, name_lastname: typed.name, ...person });
          const page = readerPageAddress(answer?.mdns_name, {
            registrationId: typed.tab === 'students' ? typed.id! : undefined,
            employeeId: typed.tab === 'employees' ? typed.id! : undefined,
            name: typed.name,
          });
          platform.openExternal(page);
          armed = true;
        } catch (error) {
          // Reported here, once; the question closes and the form keeps its values.
          reportReaderFailure(error);
        }
      },
    });
    // The form dialog closes itself after a submit: here it stays (on failure) or gives way to the countdown.
    keepForm.current = true;
    if (armed) {
      onArmed();
      setStage('countdown');
    }
  };

  if (!open) return null;
  if (stage === 'countdown') return <Countdown onDone={() => setStage('form')} />;
  return (
    <FormDialog<Values>
      open
      onOpenChange={(next) => {
        if (next) return;
        if (keepForm.current) {
          keepForm.current = false;
          return;
        }
        setValues(EMPTY);
        onClose();
      }}
      title="Kart Tanımla"
      schema={schema}
      defaultValues={values}
      values={values}
      submitLabel="Tanımla"
      onSubmit={submit}
    >
      {(form) => (
        <>
          <Controller
            control={form.control}
            name="tab"
            render={({ field }) => (
              <Tabs
                value={field.value}
                onValueChange={(tab) => {
                  field.onChange(tab as PersonTab);
                  form.setValue('id', null);
                  form.setValue('name', '');
                  form.clearErrors('id');
                }}
              >
                <TabsList>
                  <TabsTrigger value="students">Öğrenciler</TabsTrigger>
                  <TabsTrigger value="employees">Personeller</TabsTrigger>
                </TabsList>
              </Tabs>
            )}
          />
          <div className="flex flex-col gap-1.5">
            <Label>{form.watch('tab') === 'students' ? 'Öğrenci' : 'Personel'}</Label>
            <PersonSelect
              key={form.watch('tab')}
              tab={form.watch('tab')}
              label={form.watch('tab') === 'students' ? 'Öğrenci' : 'Personel'}
              value={(form.watch('id') as Id | null) ?? null}
              onChange={(person) => {
                form.setValue('id', person?.id ?? null, { shouldValidate: true });
                form.setValue('name', person?.name ?? '');
              }}
            />
            {form.formState.errors.id && <span className="text-xs text-destructive">{form.formState.errors.id.message}</span>}
          </div>
          <div className="rounded-lg border border-border p-3 text-sm">
            <p className="m-0 font-semibold">Kart Tanımlama</p>
            <p className="m-0">
              Burada tanımlayacağınız {form.watch('tab') === 'students' ? 'öğrenci' : 'personel'} kartı kurumunuzda kayıtlı tüm cihazlar için
              tanımlanacaktır. Sadece tanıtılacak kartın bu cihaz üzerinden tanımlamasını yapabilirsiniz.
            </p>
            <p className="m-0 mt-2">Not: Tanımlama işlemi yapılırken cihaz üzerinden kart okutulması beklenmektedir.</p>
          </div>
        </>
      )}
    </FormDialog>
  );
}
