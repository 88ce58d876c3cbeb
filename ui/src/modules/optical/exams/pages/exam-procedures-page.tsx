import { useMutation } from '@tanstack/react-query';
import { useMemo, useState } from 'react';
import { FormProvider, useForm, useWatch } from 'react-hook-form';
import { useNavigate } from 'react-router-dom';
import { useInstitution } from '@/auth/institution';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { StepWizard, type WizardStep } from '@/components/app/step-wizard';
import { Card, CardContent } from '@/components/ui/card';
import { opticalApi, type DatFmtResult } from '../../api';
import { AnswerKeyStep } from '../../components/answer-key-step';
import { answerKeyFromDat } from '../../scoring';
import { InfoStep } from '../components/info-step';
import { FinishStep } from '../components/finish-step';
import { ScanStep } from '../components/scan-step';
import { TypeStep } from '../components/type-step';
import { usePublishedForms, useStartReading } from '../hooks';
import { newUniqueKey } from '../qr';
import {
  answerKeyStepSchema, infoStepSchema, isStepHidden, READING_DEFAULTS, scanStepSchema, typeStepSchema, type ReadingValues,
} from '../reading';

const EXAMS = '/general-exam/optical/exams';

/** "Sınav İşlemleri": the reading wizard, one form across its steps. */
export default function ExamProceduresPage() {
  const { companyId } = useInstitution();
  const navigate = useNavigate();
  const form = useForm<ReadingValues>({ defaultValues: READING_DEFAULTS });
  const type = useWatch({ control: form.control, name: 'exam_type' });
  const [formsRun, setFormsRun] = useState(0);
  const forms = usePublishedForms(type === 'optical', formsRun);
  const [datFmt, setDatFmt] = useState<DatFmtResult | null>(null);
  const [uniqueKey] = useState(() => newUniqueKey());
  const start = useStartReading();
  // A mutation, so that a refused parse is reported like every failed request.
  const parse = useMutation({ mutationFn: ({ dat, fmt }: { dat: File; fmt: File }) => opticalApi.parseDatFmt(companyId, dat, fmt) });
  const [started, setStarted] = useState(false);
  const formId = useWatch({ control: form.control, name: 'form_id' });

  const steps = useMemo<WizardStep<ReadingValues>[]>(() => [
    { id: 'type', title: 'Sınav Okuma Tipi', schema: typeStepSchema, render: () => <TypeStep onOptical={() => setFormsRun((n) => n + 1)} /> },
    {
      id: 'info',
      title: 'Sınav İşlemleri',
      schema: infoStepSchema,
      action: async (values) => {
        if (values.exam_type !== 'dat-fmt' || !values.dat_file || !values.fmt_file) return;
        const parsed = await parse.mutateAsync({ dat: values.dat_file, fmt: values.fmt_file });
        setDatFmt(parsed);
        const key = answerKeyFromDat(parsed.datResult);
        if (key.length > 0) form.setValue('answer_key_and_achievements', key);
      },
      render: () => <InfoStep forms={forms.data} formsLoading={forms.isLoading} />,
    },
    {
      id: 'scan',
      title: 'Optik Tarama',
      schema: scanStepSchema,
      hidden: (values) => isStepHidden('scan', values),
      render: ({ active }) => <ScanStep active={active} uniqueKey={uniqueKey} />,
    },
    {
      id: 'answer-key',
      title: 'Cevap Anahtarı ve Kazanımlar',
      schema: answerKeyStepSchema,
      render: () => <AnswerKeyStep type={type} formId={formId === '' ? null : formId} datFmt={datFmt} />,
    },
    { id: 'finish', title: 'Tamamla', render: () => <FinishStep /> },
  ], [datFmt, form, formId, forms.data, forms.isLoading, parse, type, uniqueKey]);

  const finish = (values: ReadingValues) => {
    // Disabled from the first press until the request fails: one exam is never started twice.
    setStarted(true);
    start.mutate(values, { onError: () => setStarted(false) });
    void navigate(EXAMS);
  };

  return (
    <>
      <PageHeader />
      <Card>
        <CardContent className="pt-4">
          <FormProvider {...form}>
            <StepWizard form={form} steps={steps} finishLabel="Sınav Sonuçlarını Başlat" onFinish={finish} finishDisabled={started} />
          </FormProvider>
        </CardContent>
      </Card>
    </>
  );
}
