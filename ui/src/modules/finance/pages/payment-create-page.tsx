import { zodResolver } from '@hookform/resolvers/zod';
import { useEffect, useMemo, useReducer, useState } from 'react';
import { FormProvider, useForm, useWatch } from 'react-hook-form';
import { Link } from 'react-router-dom';
import { useCan } from '@/auth/hooks';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { MoneyInput } from '@/components/app/filters';
import { CommitField, DateField, FormField, TextAreaField } from '@/components/app/form-fields';
import { BankOrCashField, LookupSelect } from '@/components/app/lookup-selects';
import { Button } from '@/components/ui/button';
import { Card, CardContent } from '@/components/ui/card';
import { Label } from '@/components/ui/label';
import { Switch } from '@/components/ui/switch';
import { todayApiDate } from '@/lib/format';
import { ROLE } from '@/lib/permissions';
import { notify } from '@/lib/toast';
import { PlanTable } from '../components/plan-table';
import { useCreatePayment, useGibStatus, usePaymentPlan } from '../hooks';
import { EMPTY_PICKER, pickerReducer } from '../instalment-picker';
import { PaymentMethodField } from '../components/payment-method-field';
import { createPaymentSchema, DEFERRED_METHOD, EMPTY_CREATE, type CreatePaymentValues } from '../payment-forms';
import { isGibVerified } from '../payment-rules';

const NOTE = 'Ödeme oluşturulunca, e-posta tercihlerinde ödeme bildirimi açık olan personele bilgi e-postası gider.';
const INVOICE_NOTE = "e-Arşiv anahtarı açık: GİB'de taslak fatura da oluşturulur; taslak oluşturulamazsa ödeme kaydedilmez.";

export default function PaymentCreatePage() {
  const today = todayApiDate();
  const schema = useMemo(() => createPaymentSchema(today), [today]);
  const form = useForm<CreatePaymentValues>({ resolver: zodResolver(schema), defaultValues: EMPTY_CREATE, mode: 'onSubmit', reValidateMode: 'onChange' });
  const [picker, dispatch] = useReducer(pickerReducer, EMPTY_PICKER);
  const [invoice, setInvoice] = useState(false);
  const studentId = useWatch({ control: form.control, name: 'registration_id' });
  const methodId = useWatch({ control: form.control, name: 'payment_method_id' });
  const plan = usePaymentPlan(studentId);
  const gib = useGibStatus();
  const verified = isGibVerified(gib.data);
  const create = useCreatePayment();
  const canCreate = useCan(ROLE.FINANCE_PAYMENT_CREATE);

  useEffect(() => {
    if (plan.data) dispatch({ type: 'plan', plan: plan.data });
  }, [plan.data]);
  // The picker owns the picked rows and the amount; the form only carries them to the rules and the body.
  useEffect(() => {
    const opts = { shouldValidate: form.formState.isSubmitted };
    form.setValue('selectedInstallments', [...picker.selected], opts);
    form.setValue('differentPrice', picker.differentPrice, opts);
    form.setValue('price', picker.price, opts);
  }, [picker, form]);

  const submit = form.handleSubmit(async (values) => {
    await create.mutateAsync({ values, invoicePermission: invoice && verified });
    notify.success('Ödeme başarıyla oluşturuldu.');
    form.reset(EMPTY_CREATE);
    dispatch({ type: 'clear' });
    setInvoice(false);
  });

  return (
    <>
      <PageHeader />
      <Card>
        <CardContent className="pt-6">
          <FormProvider {...form}>
            <form className="flex flex-col gap-4" noValidate onSubmit={(event) => void submit(event)}>
              <CommitField
                name="registration_id"
                label="Adı Soyadı:"
                render={({ value, commit, id }) => (
                  <LookupSelect
                    select="student"
                    withPeriod
                    id={id}
                    value={value as number | null}
                    onChange={(next) => {
                      const chosen = next == null ? null : Number(next);
                      if (chosen !== null && chosen === value) void plan.refetch();
                      if (chosen === null) dispatch({ type: 'clear' });
                      commit(chosen);
                    }}
                  />
                )}
              />
              {studentId !== null && (
                <div className="flex flex-col gap-2">
                  <Label>Ödeme Planı Tablosu:</Label>
                  <PlanTable state={picker} onToggle={(installmentNo) => dispatch({ type: 'toggle', installmentNo })} />
                  <FormField name="selectedInstallments" render={() => <span hidden />} />
                </div>
              )}
              <div className="grid gap-4 sm:grid-cols-2">
                <PaymentMethodField label="Ödeme Yöntemi:" />
                <DateField name="transaction_date" label="İşlem Tarihi:" />
                <FormField
                  name="price"
                  label="Ödenen Tutar:"
                  render={({ value, id }) => (
                    <MoneyInput
                      id={id}
                      allowNegative={false}
                      disabled={!picker.differentPrice}
                      value={value as number | null}
                      onChange={(next) => dispatch({ type: 'price', price: next })}
                    />
                  )}
                />
                <div className="flex items-center gap-2 pt-6">
                  <Switch
                    id="different-price"
                    checked={picker.differentPrice}
                    onCheckedChange={(on) => dispatch({ type: 'different', on })}
                  />
                  <Label htmlFor="different-price">Ödeme Tutarını Farklı Gir :</Label>
                </div>
                <BankOrCashField methodName="payment_method_id" bankName="bank_id" cashName="cash_id" />
                {methodId === DEFERRED_METHOD && <DateField name="expiration_date" label="Vade Tarihi:" />}
              </div>
              <TextAreaField name="payment_note" label="Not" />
              <div className="flex flex-col gap-2 border-t pt-4">
                <div className="flex items-center gap-2">
                  <Switch id="e-archive" disabled={!verified} checked={invoice && verified} onCheckedChange={setInvoice} />
                  <Label htmlFor="e-archive">Otomatik e-Arşiv taslak fatura oluşturulsun.</Label>
                </div>
                {!verified && gib.isFetched && (
                  <p className="text-sm text-destructive">
                    (Doğrulanmış GIB bilgileriniz bulunmuyor.){' '}
                    <Link className="underline" to="/account/settings">GIB Giriş ve Doğrulama</Link>
                  </p>
                )}
                <p className="text-sm text-muted-foreground">Oluşturulan faturanızı imzalamak için G.İ.B. e-Arşiv kısmını ziyaret etmelisiniz.</p>
                {canCreate && (
                  <div>
                    <Button type="submit" disabled={form.formState.isSubmitting}>Oluştur</Button>
                  </div>
                )}
                <p className="text-sm text-muted-foreground">{invoice && verified ? `${NOTE} ${INVOICE_NOTE}` : NOTE}</p>
              </div>
            </form>
          </FormProvider>
        </CardContent>
      </Card>
    </>
  );
}
