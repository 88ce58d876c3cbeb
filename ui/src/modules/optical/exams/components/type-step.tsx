import { useController } from 'react-hook-form';
import { Badge } from '@/components/ui/badge';
import { cn } from '@/components/ui/cn';
import type { ReadingValues } from '../reading';

const CHOICES = [
  { value: 'dat-fmt', title: '.dat ve .fmt Dosyası ile', text: 'Sınav sonuçlarını sistemden yüklemek için bu seçeneği kullanın.', beta: false },
  { value: 'optical', title: 'Optik Okuyucu ile', text: 'Sınav sonuçlarını optik tarama yöntemiyle okutmak için bu seçeneği kullanın.', beta: true },
] as const;

/** "Sınav Okuma Tipi". */
export function TypeStep({ onOptical }: { onOptical: () => void }) {
  const { field, fieldState } = useController<ReadingValues, 'exam_type'>({ name: 'exam_type' });
  return (
    <div className="flex flex-col gap-4">
      <header>
        <h2 className="m-0 text-lg font-semibold">Sınav Okuma Tipi</h2>
        <p className="m-0 text-sm text-muted-foreground">
          Sınav sonuçlarını nasıl yükleyeceğinizi seçin: Eğer sınav sonuçları bir .dat veya .fmt dosyası olarak sistemden alınacaksa ilgili seçeneği işaretleyin. Eğer optik okuyucu kullanarak kağıt üzerinden okutulacaksa optik tarama seçeneğini seçin
        </p>
      </header>
      <div role="radiogroup" aria-label="Sınav Okuma Tipi" className="grid gap-3 md:grid-cols-2">
        {CHOICES.map((choice) => (
          <button
            key={choice.value}
            type="button"
            role="radio"
            aria-checked={field.value === choice.value}
            className={cn('flex cursor-pointer flex-col gap-1 rounded-md border p-4 text-left', field.value === choice.value && 'border-primary bg-primary/5')}
            onClick={() => {
              if (field.value !== choice.value && choice.value === 'optical') onOptical();
              field.onChange(choice.value);
            }}
          >
            <span className="flex items-center gap-2 font-medium">
              {choice.title}
              {choice.beta && <Badge>Beta</Badge>}
            </span>
            <span className="text-sm text-muted-foreground">{choice.text}</span>
          </button>
        ))}
      </div>
      {fieldState.error?.message && <p role="alert" className="m-0 text-sm text-destructive">{fieldState.error.message}</p>}
    </div>
  );
}
