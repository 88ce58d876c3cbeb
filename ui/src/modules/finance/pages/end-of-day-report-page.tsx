import { useForm, Controller } from 'react-hook-form';
import { useSessionUser } from '@/auth/hooks';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { DateInput } from '@/components/app/filters';
import { Button } from '@/components/ui/button';
import { Card, CardContent } from '@/components/ui/card';
import { Label } from '@/components/ui/label';
import { Spinner } from '@/components/ui/spinner';
import { todayApiDate } from '@/lib/format';
import { ReportView } from '../components/report-view';
import { useEndOfDayReport } from '../hooks';
import { rangeErrors, type ReportRange } from '../report';

const FIELDS = [
  { name: 'start_date', label: 'Başlangıç Tarih:', other: 'end_date' },
  { name: 'end_date', label: 'Bitiş Tarih:', other: 'start_date' },
] as const;

export default function EndOfDayReportPage() {
  const today = todayApiDate();
  const form = useForm<ReportRange>({ mode: 'onTouched', defaultValues: { start_date: today, end_date: today } });
  const { ask, loading, data } = useEndOfDayReport();
  const company = useSessionUser()?.company as { company_name?: unknown } | undefined;
  const companyName = typeof company?.company_name === 'string' ? company.company_name : '';

  const submit = form.handleSubmit((range) => ask(range));
  return (
    <>
      <PageHeader />
      <div className="flex flex-col gap-5">
        <Card>
          <CardContent className="pt-6">
            <form className="flex flex-wrap items-start gap-4" onSubmit={(event) => void submit(event)} noValidate>
              {FIELDS.map(({ name, label, other }) => (
                <Controller
                  key={name}
                  control={form.control}
                  name={name}
                  rules={{ validate: (_value, values) => rangeErrors(values)[name] ?? true }}
                  render={({ field, fieldState }) => (
                    <div className="flex w-48 flex-col gap-1.5">
                      <Label htmlFor={`report-${name}`}>{label}</Label>
                      <DateInput
                        id={`report-${name}`}
                        value={field.value}
                        onChange={(value) => {
                          field.onChange(value);
                          // The pair is one rule: a change can mend or break the other date's message.
                          if (form.getFieldState(other).isTouched) void form.trigger(other);
                        }}
                      />
                      {fieldState.error?.message && (
                        <p className="m-0 text-xs text-destructive" role="alert">
                          {fieldState.error.message}
                        </p>
                      )}
                    </div>
                  )}
                />
              ))}
              <Button type="submit" className="mt-6" disabled={loading} aria-busy={loading}>
                {loading && <Spinner />}
                Rapor Al
              </Button>
            </form>
          </CardContent>
        </Card>
        {data?.report && <ReportView report={data.report} range={data.range} companyName={companyName} />}
      </div>
    </>
  );
}
