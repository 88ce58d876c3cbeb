// The shared step wizard's rules, apart from the screen.
import type { ZodType } from 'zod';

export interface WizardStepRule<V> {
  id: string;
  title: string;
  /** Checked against the whole form's values on "Devam et" (and on finish). */
  schema?: ZodType;
  /** Run after the schema passed, before moving on; a throw keeps the step. */
  action?: (values: V) => Promise<void> | void;
  /** A hidden step is skipped and not counted. */
  hidden?: (values: V) => boolean;
}

export const visibleSteps = <V, S extends WizardStepRule<V>>(steps: readonly S[], values: V): S[] =>
  steps.filter((step) => !step.hidden?.(values));

/** Where the wizard stands among the visible steps: the current step stays current when others hide. */
export function stepPosition<V>(steps: readonly WizardStepRule<V>[], values: V, currentId: string) {
  const visible = visibleSteps(steps, values);
  const found = visible.findIndex((step) => step.id === currentId);
  const index = found === -1 ? 0 : found;
  return {
    visible,
    index,
    count: visible.length,
    isLast: index === visible.length - 1,
    next: visible[index + 1]?.id ?? null,
    previous: visible[index - 1]?.id ?? null,
    counter: `Adım ${index + 1} / ${visible.length}`,
  };
}

export interface SchemaIssue {
  path: string;
  message: string;
}

/** The schema's issues as form field paths ("answer_key_and_achievements", "opticalForms"); none when it passes. */
export function schemaIssues(schema: ZodType | undefined, values: unknown): SchemaIssue[] {
  if (!schema) return [];
  const result = schema.safeParse(values);
  if (result.success) return [];
  const seen = new Set<string>();
  return result.error.issues.flatMap((issue) => {
    const path = issue.path.map(String).join('.');
    if (seen.has(path)) return [];
    seen.add(path);
    return [{ path, message: issue.message }];
  });
}
