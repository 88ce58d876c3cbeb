import { useMemo, useState } from 'react';
import { useFieldArray, useFormContext, useWatch } from 'react-hook-form';
import { FormDialog } from '@/components/app/dialogs';
import { DateField, FormField, NumberField, PhoneField, SelectField, TextAreaField, TextField } from '@/components/app/form-fields';
import { SearchableSelect, TimeInput } from '@/components/app/filters';
import { Button } from '@/components/ui/button';
import { Label } from '@/components/ui/label';
import { Switch } from '@/components/ui/switch';
import { formatMoney } from '@/lib/format';
import { useInstitution } from '@/auth/institution';
import { invoiceTotals, VAT_RATES } from '../amounts';
import type { GibCredentials } from '../credentials';
import { draftDefaults, draftRequest, draftSchema, EMPTY_LINE, recordLabel, recordsOfKind, seedOf, type DraftValues } from '../draft-form';
import { useGibChanges, useGibLookups, useGibRecords } from '../hooks';
import type { GibRecord, LookupCode } from '../types';
import { VatCalculator } from './vat-calculator';

/** What a payment brings: its id and its student as a buyer record. */
export interface DraftForPayment {
  paymentId: number | string;
  student: GibRecord;
}

export interface DraftOpening {
  /** A fresh "now" per opening. */
  now: Date;
  credentials: GibCredentials;
  payment?: DraftForPayment;
}

const options = (codes: readonly LookupCode[] | undefined) => (codes ?? []).map((c) => ({ value: c.type, label: c.name }));
const RATE_OPTIONS = VAT_RATES.map((rate) => ({ value: rate, label: String(rate) }));
const money = (n: number) => formatMoney(n, { symbol: 'TL' });

function startValues(opening: DraftOpening, corporate: boolean): DraftValues {
  const base = draftDefaults(corporate, opening.now);
  return opening.payment && !corporate ? { ...base, ...seedOf(opening.payment.student, false) } : base;
}

/** "Fatura Taslağı Oluştur": a draft from the e-Arşiv page, or for a payment with its student as the buyer. */
export function DraftInvoiceSheet({ opening, onClose }: { opening: DraftOpening | null; onClose: () => void }) {
  const { companyId } = useInstitution();
  const { draft } = useGibChanges();
  const [corporate, setCorporate] = useState(false);
  const [picked, setPicked] = useState<GibRecord | null>(null);
  const [calculator, setCalculator] = useState(false);
  const [lastOpening, setLastOpening] = useState<DraftOpening | null>(null);
  // A new opening starts over: the individual kind, nothing picked.
  if (opening !== lastOpening) {
    setLastOpening(opening);
    setCorporate(false);
    setPicked(null);
  }
  const values = useMemo(() => (opening ? startValues(opening, corporate) : undefined), [opening, corporate]);

  return (
    <>
      <FormDialog<DraftValues>
        open={opening !== null}
        onOpenChange={(open) => !open && onClose()}
        as="sheet"
        size="xl"
        title="Fatura Taslağı Oluştur"
        schema={draftSchema}
        values={values}
        submitLabel="Taslak Fatura Oluştur"
        cancelLabel="Vazgeç"
        successMessage="Taslak faturanız başarıyla oluşturuldu. Faturanızı imzalamanız gerekmektedir."
        onSubmit={async (typed) => {
          if (!opening) return;
          await draft.mutateAsync(draftRequest(typed, { companyId, credentials: opening.credentials, paymentId: opening.payment?.paymentId }));
        }}
      >
        {(form) => (
          <DraftFields
            opening={opening}
            corporate={corporate}
            picked={picked}
            onKind={(next) => {
              setPicked(null);
              setCorporate(next);
            }}
            onPick={(record) => {
              setPicked(record);
              const base = opening ? startValues(opening, corporate) : draftDefaults(corporate, new Date());
              const seed = record ? seedOf(record, corporate) : {};
              for (const [name, value] of Object.entries({ ...pickBuyer(base), ...seed })) {
                form.setValue(name as keyof DraftValues, value as never, { shouldDirty: true });
              }
            }}
            onCalculator={() => setCalculator(true)}
          />
        )}
      </FormDialog>
      <VatCalculator open={calculator} onClose={() => setCalculator(false)} />
    </>
  );
}

const BUYER_FIELDS = ['buyerTitle', 'taxOffice', 'taxNumber', 'buyerFirstName', 'buyerLastName', 'identity', 'fullAddress', 'email', 'phone'] as const;
const pickBuyer = (values: DraftValues) => Object.fromEntries(BUYER_FIELDS.map((name) => [name, values[name]]));

interface DraftFieldsProps {
  opening: DraftOpening | null;
  corporate: boolean;
  picked: GibRecord | null;
  onKind: (corporate: boolean) => void;
  onPick: (record: GibRecord | null) => void;
  onCalculator: () => void;
}

function DraftFields({ opening, corporate, picked, onKind, onPick, onCalculator }: DraftFieldsProps) {
  const lookups = useGibLookups();
  const records = useGibRecords();
  const forStudent = !!opening?.payment && !corporate;
  const pickable = forStudent ? [opening!.payment!.student] : recordsOfKind(records.data ?? [], corporate);
  const recordOptions = pickable.map((r) => ({ value: String(r.id), label: recordLabel(r, corporate) }));
  const chosen = forStudent ? String(opening!.payment!.student.id) : picked ? String(picked.id) : null;

  return (
    <div className="flex flex-col gap-4">
      <div className="grid gap-4 sm:grid-cols-2">
        <div className="flex items-center gap-2">
          <Switch id="corporate-invoice" checked={corporate} onCheckedChange={onKind} />
          <Label htmlFor="corporate-invoice">Kurumsal Fatura</Label>
        </div>
        <div className="flex flex-col gap-1.5">
          <SearchableSelect
            id="draft-record"
            aria-label="Kayıt seçin"
            placeholder="Kayıt seçin"
            value={chosen}
            options={recordOptions}
            emptyText="Kişi bulunamadı"
            loading={records.isLoading}
            disabled={forStudent}
            onChange={(value) => onPick(pickable.find((r) => String(r.id) === value) ?? null)}
          />
        </div>
        <DateField name="date" label="Fatura Düzenleme Tarihi" />
        <FormField
          name="time"
          label="Fatura Düzenleme Saati"
          render={({ id, value, onChange, onBlur }) => (
            <TimeInput id={id} value={String(value ?? '').slice(0, 5)} onChange={(next: string) => { onChange(next ? `${next}:00` : ''); onBlur(); }} />
          )}
        />
        {corporate ? (
          <>
            <TextField name="buyerTitle" label="Ünvanı" wide />
            <TextField name="taxOffice" label="Vergi Dairesi" />
            <TextField name="taxNumber" label="Vergi Numarası" inputMode="numeric" maxLength={10} />
          </>
        ) : (
          <>
            <TextField name="buyerFirstName" label="Adı" />
            <TextField name="buyerLastName" label="Soyadı" />
            <TextField name="identity" label="T.C Kimlik Numarası" inputMode="numeric" maxLength={11} wide />
          </>
        )}
        <PhoneField name="phone" label="Telefon" />
        <TextField name="email" label="Email" inputMode="email" />
        <TextAreaField name="fullAddress" label="Tam Adres" />
        <div />
        <TextField name="district" label="İlçe" />
        <TextField name="city" label="İl" />
        <SelectField name="country" label="Ülke" options={options(lookups.data?.countries)} loading={lookups.isLoading} placeholder="Seçiniz" />
        <SelectField name="currency" label="Para Birimi" options={options(lookups.data?.currencies)} loading={lookups.isLoading} placeholder="Seçiniz" />
        <SelectField name="invoiceType" label="Fatura Tipi" options={options(lookups.data?.invoiceTypes)} loading={lookups.isLoading} placeholder="Seçiniz" />
      </div>
      <Lines units={options(lookups.data?.unitTypes)} onCalculator={onCalculator} />
      <TextAreaField name="note" label="Fatura Notu" />
      <Totals />
    </div>
  );
}

function Lines({ units, onCalculator }: { units: { value: string; label: string }[]; onCalculator: () => void }) {
  const { control, formState } = useFormContext<DraftValues>();
  const lines = useFieldArray({ control, name: 'lines' });
  const lineError = formState.errors.lines?.root?.message ?? formState.errors.lines?.message;
  return (
    <section className="flex flex-col gap-3" aria-label="Ürün / Hizmetler">
      <div className="flex flex-wrap items-center justify-between gap-2">
        <h3 className="text-base font-semibold">Ürün / Hizmetler</h3>
        <div className="flex gap-2">
          <Button variant="outline" size="sm" onClick={onCalculator}>KDV Hesaplama</Button>
          <Button variant="outline" size="sm" onClick={() => lines.append({ ...EMPTY_LINE })}>Ürün Ekle</Button>
        </div>
      </div>
      {lineError && <p className="text-sm text-destructive" role="alert">{lineError}</p>}
      {lines.fields.map((field, index) => (
        <div key={field.id} className="grid gap-3 rounded-md border p-3 sm:grid-cols-6" data-testid="draft-line">
          <div className="sm:col-span-2">
            <TextField name={`lines.${index}.name`} label="Ürün Hizmet Adı" />
          </div>
          <NumberField name={`lines.${index}.quantity`} label="Miktar" decimals={3} />
          <SelectField name={`lines.${index}.unitType`} label="Tip" options={units} placeholder="Seçiniz" />
          <NumberField name={`lines.${index}.unitPrice`} label="Birim Fiyatı (KDV Hariç)" decimals={4} grouping />
          <SelectField name={`lines.${index}.vatRate`} label="KDV Oranı" options={RATE_OPTIONS} placeholder="Seçiniz" />
          <div className="sm:col-span-6">
            <Button variant="outline" size="sm" onClick={() => lines.remove(index)}>Ürünü Kaldır</Button>
          </div>
        </div>
      ))}
    </section>
  );
}

function Totals() {
  const lines = useWatch<DraftValues, 'lines'>({ name: 'lines' }) ?? [];
  const totals = invoiceTotals(lines);
  return (
    <div className="flex flex-col items-end gap-1 text-sm" aria-label="Toplamlar">
      <div>KDV Hariç Toplam Tutar: <strong data-testid="total-net">{money(totals.net)}</strong></div>
      <div>KDV Tutarı: <strong data-testid="total-vat">{money(totals.vat)}</strong></div>
      <div>KDV Dahil Toplam Tutar: <strong data-testid="total-gross">{money(totals.gross)}</strong></div>
    </div>
  );
}
