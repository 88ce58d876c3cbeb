import { SearchableSelect, type SelectOption } from '@/components/app/filters';
import { cn } from '@/components/ui/cn';

export interface QuestionRowProps {
  number: number;
  options: readonly string[];
  answer: string | undefined;
  /** Without it the options only show the stored answer. */
  onPress?: (option: string) => void;
  achievements: readonly SelectOption[] | null;
  gains: number | string | null;
  onAchievement: (gains: number | string) => void;
}

/** One question: its options as round buttons and, where the lesson has achievements, their selector. */
export function QuestionRow({ number, options, answer, onPress, achievements, gains, onAchievement }: QuestionRowProps) {
  return (
    <li className="flex flex-wrap items-center gap-3 border-b py-2 last:border-b-0" aria-label={`${number}. soru`}>
      <span className="w-8 text-right text-sm font-medium tabular-nums">{number}.</span>
      <div className="flex gap-1.5" role="group" aria-label={`${number}. soru şıkları`}>
        {options.map((option) => (
          <button
            key={option}
            type="button"
            aria-pressed={answer === option}
            disabled={!onPress}
            onClick={() => onPress?.(option)}
            className={cn(
              'size-8 rounded-full border text-sm font-semibold transition-colors',
              answer === option ? 'border-primary bg-primary text-primary-foreground' : 'bg-background',
              onPress ? 'cursor-pointer hover:border-primary' : 'cursor-default disabled:opacity-100',
            )}
          >
            {option}
          </button>
        ))}
      </div>
      {achievements && (
        <div className="min-w-64 flex-1">
          <SearchableSelect
            aria-label={`${number}. soru kazanımı`}
            value={gains === 0 || gains === '0' ? null : gains}
            options={achievements}
            noneLabel="-"
            clearable={false}
            placeholder="Kazanım seçin"
            emptyText="Kazanım bulunamadı"
            disabled={answer === undefined}
            onChange={(value) => onAchievement(value ?? 0)}
          />
        </div>
      )}
    </li>
  );
}
