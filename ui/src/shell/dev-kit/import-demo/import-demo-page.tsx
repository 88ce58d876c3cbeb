import { FileUp } from 'lucide-react';
import { useState } from 'react';
import { ImportDialog, type ImportField, type ImportResult } from '@/components/app/spreadsheet-import/dialog';
import { Button } from '@/components/ui/button';
import { notify } from '@/lib/toast';

/** A field set like the student import's: text, options, a switch, and each kind of rule. */
const DEMO_FIELDS: ImportField[] = [
  {
    key: 'identity',
    label: 'TC Kimlik No',
    description: '11 haneli T.C. kimlik numarası',
    alternateMatches: ['T.C. Kimlik No'],
    fieldType: { type: 'input' },
    example: '12345678901',
    validations: [
      { rule: 'required', errorMessage: 'T.C kimlik numarası zorunlu' },
      { rule: 'unique', errorMessage: 'T.C kimlik numaraları benzersiz olmalı' },
      { rule: 'regex', value: '^\\d{11}$', errorMessage: 'T.C kimlik numarası 11 haneli olmalı' },
    ],
  },
  {
    key: 'name_lastname',
    label: 'Adı Soyadı',
    fieldType: { type: 'input' },
    example: 'Ali Veli',
    validations: [{ rule: 'required', errorMessage: 'Adı soyadı bilgisi zorunlu' }],
  },
  {
    key: 'class',
    label: 'Sınıfı',
    fieldType: {
      type: 'select',
      options: [
        { label: '8. Sınıf', value: 8 },
        { label: '9. Sınıf', value: 9 },
        { label: '10. Sınıf', value: 10 },
      ],
    },
    validations: [{ rule: 'required', errorMessage: 'Sınıfı zorunlu' }],
  },
  {
    key: 'notification_permission',
    label: 'Bildirim İzinleri',
    fieldType: { type: 'checkbox', booleanMatches: { evet: true, hayır: false } },
  },
  {
    key: 'phone',
    label: 'Telefon',
    fieldType: { type: 'input' },
    example: '5321234567',
    validations: [{ rule: 'regex', value: '^(\\d{10})?$', errorMessage: 'Telefon 10 haneli olmalı', level: 'warning' }],
  },
];

interface Submitted {
  file: string;
  result: ImportResult;
}

/** Developer kit: the import dialog over a sample field set; the handed-over result is shown as it came. */
export default function ImportDemoPage() {
  const [open, setOpen] = useState(false);
  const [fail, setFail] = useState(false);
  const [submitted, setSubmitted] = useState<Submitted | null>(null);

  const onSubmit = async (result: ImportResult, file: File) => {
    await new Promise((resolve) => setTimeout(resolve, 200));
    if (fail) throw new Error('Örnek gönderim hatası');
    setSubmitted({ file: file.name, result });
    notify.success(`${result.validData.length} kayıt aktarıldı.`);
  };

  return (
    <main className="mx-auto flex max-w-5xl flex-col gap-4 p-6">
      <h1 className="m-0 text-xl font-semibold">İçe aktarma örneği</h1>
      <div className="flex flex-wrap items-center gap-4">
        <Button onClick={() => setOpen(true)}>
          <FileUp aria-hidden />
          İçe aktarmayı aç
        </Button>
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={fail} onChange={(event) => setFail(event.target.checked)} />
          Gönderim başarısız olsun
        </label>
      </div>
      <ImportDialog open={open} onClose={() => setOpen(false)} fields={DEMO_FIELDS} maxRecords={2000} onSubmit={onSubmit} />
      {submitted && (
        <section aria-label="Gönderilen sonuç" className="flex flex-col gap-2">
          <p className="m-0 text-sm">
            Dosya: <span data-submitted-file="">{submitted.file}</span>
          </p>
          <pre className="max-h-96 overflow-auto rounded-md border border-border bg-muted p-3 text-xs" data-import-result="">
            {JSON.stringify(submitted.result, null, 2)}
          </pre>
        </section>
      )}
    </main>
  );
}
