import { Card, CardContent } from '@/components/ui/card';
import { fieldClass, Input } from '@/components/ui/input';
import { Label } from '@/components/ui/label';
import { designSummary, type DesignerBlock } from '../geometry';
import { examTypeOptions } from '../kinds';
import type { Alignment, DesignerState } from '../state';

function alignmentText(alignment: Alignment): [string, string] {
  if (alignment.mode === 'markers') {
    return ['Köşe işaretleriyle hizalama', 'Formunuzun köşelerinde hizalama işaretleri bulundu. Tarayıcı kaymalarına, ölçek farkına ve eğik beslemeye karşı en güçlü koruma.'];
  }
  return alignment.pageCropped
    ? ['Boş forma göre hizalama', 'Köşe işareti yok; taramada kâğıt sınırı ayırt edilebildiği için sayfa otomatik kırpılarak hizalanacak.']
    : ['Boş forma göre hizalama', 'Köşe işareti yok ve tarama zaten kenarlarından kırpılmış. Okuma doğrudan yapılacak — optikleri tarayıcıya hep aynı yönde ve aynı ayarla besleyin.'];
}

export interface FormPanelProps {
  values: DesignerState['values'];
  loadedExamType: string;
  alignment: Alignment | null;
  blocks: readonly DesignerBlock[];
  readOnly: boolean;
  onChange: (values: Partial<DesignerState['values']>) => void;
}

/** The form's name, its score type, how its sheets are aligned and what it holds. */
export function FormPanel({ values, loadedExamType, alignment, blocks, readOnly, onChange }: FormPanelProps) {
  const summary = designSummary(blocks);
  const aligned = alignment && alignmentText(alignment);
  return (
    <Card>
      <CardContent className="flex flex-col gap-3 pt-4">
        <div className="flex flex-col gap-1.5">
          <Label htmlFor="designer-name">Form Adı</Label>
          <Input id="designer-name" required value={values.name} placeholder="Örn. 40 Soruluk LGS Optiği" disabled={readOnly}
            aria-invalid={values.name.trim() === '' || undefined} onChange={(e) => onChange({ name: e.target.value })} />
        </div>
        <div className="flex flex-col gap-1.5">
          <Label htmlFor="designer-exam-type">Sınav Tipi (puan hesabı için)</Label>
          <select id="designer-exam-type" className={fieldClass} value={values.exam_type} disabled={readOnly} onChange={(e) => onChange({ exam_type: e.target.value })}>
            {examTypeOptions(loadedExamType).map((o) => <option key={o.value} value={o.value}>{o.label}</option>)}
          </select>
        </div>
        {aligned && (
          <div className="rounded-md bg-muted p-3" data-testid="designer-alignment">
            <p className="m-0 text-sm font-medium">{aligned[0]}</p>
            <p className="m-0 mt-1 text-xs text-muted-foreground">{aligned[1]}</p>
          </div>
        )}
        {blocks.length > 0 && (
          <dl className="m-0 grid grid-cols-3 gap-2 text-center" aria-label="Özet">
            {([['Ders', summary.lessons], ['Soru', summary.questions], ['Alan', summary.fields]] as const).map(([label, value]) => (
              <div key={label} className="rounded-md border border-border p-2">
                <dd className="m-0 text-lg font-semibold">{value}</dd>
                <dt className="text-xs text-muted-foreground">{label}</dt>
              </div>
            ))}
          </dl>
        )}
      </CardContent>
    </Card>
  );
}
