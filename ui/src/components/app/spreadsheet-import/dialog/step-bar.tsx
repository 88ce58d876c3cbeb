import { Check } from 'lucide-react';
import { cn, focusRing } from '@/components/ui/cn';
import type { ImportTexts } from '../core/texts';
import { stepLine, stepTitle, WIZARD_STEPS, type WizardStep } from '../wizard';

interface StepBarProps {
  step: WizardStep;
  texts: ImportTexts;
  /** Earlier steps can be revisited; false while a file is read or the result is sent. */
  canGoBack: boolean;
  onGoTo: (step: WizardStep) => void;
}

/** The numbered steps; narrow screens get one line instead. */
export function StepBar({ step, texts, canGoBack, onGoTo }: StepBarProps) {
  const current = WIZARD_STEPS.indexOf(step);
  return (
    <nav aria-label={texts.stepsTitle} className="min-w-0">
      <p className="m-0 text-sm font-medium md:hidden">{stepLine(step, texts)}</p>
      <ol className="m-0 hidden list-none items-center gap-2 p-0 md:flex">
        {WIZARD_STEPS.map((item, index) => {
          const done = index < current;
          const here = index === current;
          const mark = (
            <span
              className={cn(
                'grid size-6 shrink-0 place-items-center rounded-full border text-xs font-semibold',
                here && 'border-primary bg-primary text-primary-foreground',
                done && 'border-primary text-primary',
                !here && !done && 'border-border text-muted-foreground',
              )}
              aria-hidden
            >
              {done ? <Check className="size-3.5" strokeWidth={3} /> : index + 1}
            </span>
          );
          const title = stepTitle(item, texts);
          return (
            <li key={item} className="flex items-center gap-2" aria-current={here ? 'step' : undefined}>
              {index > 0 && <span className={cn('h-px w-6 lg:w-10', done || here ? 'bg-primary' : 'bg-border')} aria-hidden />}
              {done ? (
                <button
                  type="button"
                  className={cn('flex cursor-pointer items-center gap-2 rounded-md px-1 py-0.5 text-sm hover:bg-accent disabled:cursor-not-allowed', focusRing)}
                  disabled={!canGoBack}
                  onClick={() => onGoTo(item)}
                >
                  {mark}
                  <span>{title}</span>
                </button>
              ) : (
                <span className={cn('flex items-center gap-2 px-1 text-sm', here ? 'font-semibold' : 'text-muted-foreground')}>
                  {mark}
                  <span>{title}</span>
                </span>
              )}
            </li>
          );
        })}
      </ol>
    </nav>
  );
}
