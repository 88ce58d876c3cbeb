import { useState, type ReactNode } from 'react';
import { useWatch, type FieldValues, type Path, type UseFormReturn } from 'react-hook-form';
import { Button } from '@/components/ui/button';
import { cn } from '@/components/ui/cn';
import { isApiError } from '@/lib/api';
import { notify } from '@/lib/toast';
import { schemaIssues, stepPosition, type WizardStepRule } from './steps';

export interface WizardStep<V> extends WizardStepRule<V> {
  /** Every step stays mounted; `active` tells it whether it is the one shown. */
  render: (state: { active: boolean }) => ReactNode;
}

export interface StepWizardProps<V extends FieldValues> {
  form: UseFormReturn<V>;
  steps: readonly WizardStep<V>[];
  finishLabel: string;
  onFinish: (values: V) => void | Promise<void>;
  finishDisabled?: boolean;
}

/**
 * Steps over one form: "Devam et" checks the step's schema, runs its action and moves on; "Geri" goes back; the last
 * step shows the finish label. A step action's own error is shown as a toast (request errors already are).
 */
export function StepWizard<V extends FieldValues>({ form, steps, finishLabel, onFinish, finishDisabled }: StepWizardProps<V>) {
  const values = useWatch({ control: form.control }) as V;
  const [currentId, setCurrentId] = useState(steps[0]?.id ?? '');
  const [busy, setBusy] = useState(false);
  const position = stepPosition(steps, values, currentId);
  const current = position.visible[position.index];

  const passes = (step: WizardStepRule<V>): boolean => {
    const issues = schemaIssues(step.schema, form.getValues());
    form.clearErrors();
    for (const issue of issues) form.setError((issue.path || 'root') as Path<V>, { type: 'step', message: issue.message });
    return issues.length === 0;
  };

  const forward = async () => {
    if (!current || busy || !passes(current)) return;
    setBusy(true);
    try {
      if (position.isLast) await onFinish(form.getValues());
      else {
        await current.action?.(form.getValues());
        if (position.next) setCurrentId(position.next);
      }
    } catch (error) {
      if (!isApiError(error)) notify.error(error instanceof Error ? error.message : null);
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className="flex flex-col gap-4">
      <nav aria-label="Adımlar" className="flex flex-wrap items-center gap-3">
        <span className="text-sm font-medium text-muted-foreground">{position.counter}</span>
        <ol className="m-0 flex list-none flex-wrap gap-2 p-0">
          {position.visible.map((step, i) => (
            <li
              key={step.id}
              aria-current={i === position.index ? 'step' : undefined}
              className={cn('rounded-full border px-3 py-1 text-sm', i === position.index && 'border-primary bg-primary/10 font-medium')}
            >
              {step.title}
            </li>
          ))}
        </ol>
      </nav>
      {steps.map((step) => {
        const active = step.id === current?.id;
        return (
          <section key={step.id} hidden={!active} aria-label={step.title} data-step={step.id}>
            {step.render({ active })}
          </section>
        );
      })}
      <div className="flex justify-between gap-2 border-t pt-4">
        <Button type="button" variant="outline" disabled={!position.previous || busy} onClick={() => position.previous && setCurrentId(position.previous)}>
          Geri
        </Button>
        <Button type="button" disabled={busy || (position.isLast && finishDisabled)} onClick={() => void forward()}>
          {position.isLast ? finishLabel : 'Devam et'}
        </Button>
      </div>
    </div>
  );
}
