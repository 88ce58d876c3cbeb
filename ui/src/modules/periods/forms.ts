import { z } from 'zod';
import type { Period } from './api';

/** Checked on the trimmed name, on update as on create: spaces alone are no name. */
export const periodSchema = z.object({
  name: z.string().superRefine((value, context) => {
    const name = value.trim();
    if (name === '') context.addIssue({ code: 'custom', message: 'Lütfen dönem adını belirtin.' });
    else if (name.length < 2) context.addIssue({ code: 'custom', message: 'Lütfen dönem adını en az 2 karakter belirtin' });
  }),
  is_active: z.boolean(),
});

export type PeriodFormValues = z.infer<typeof periodSchema>;

export const EMPTY_PERIOD: PeriodFormValues = { name: '', is_active: false };

export const formValuesOf = (period: Period): PeriodFormValues => ({ name: String(period.name ?? ''), is_active: period.is_active === true });

export const hasActivePeriod = (periods: readonly Period[] | undefined): boolean => !!periods?.some((period) => period.is_active === true);
