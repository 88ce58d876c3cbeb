import { z } from 'zod';
import { normalizePhone } from '@/lib/format';
import type { Branch, BranchFields } from './api';

const filled = (message: string) => z.string().refine((value) => value.trim() !== '', { message });

/** One rule for create and update: a name of spaces only is as empty on an edit as on a new branch. */
export const branchSchema = z.object({
  company_name: filled('Lütfen şube adını belirtin'),
  contact_name: filled('Lütfen şube yetkili adını belirtin'),
  contact_surname: filled('Lütfen şube yetkili soyadını belirtin'),
  contact_phone: z.string().min(1, { message: 'Lütfen şube yetkili telefon numarasını belirtin.' }),
});

export type BranchFormValues = z.infer<typeof branchSchema>;

export const EMPTY_BRANCH: BranchFormValues = { company_name: '', contact_name: '', contact_surname: '', contact_phone: '' };

export const formValuesOf = (branch: Branch): BranchFormValues => ({
  company_name: String(branch.company_name ?? ''),
  contact_name: String(branch.contact_name ?? ''),
  contact_surname: String(branch.contact_surname ?? ''),
  contact_phone: String(branch.contact_phone ?? ''),
});

/**
 * What is sent: the texts as typed, and the phone as its 10 digits once edited. An untouched phone goes back
 * exactly as stored, whatever shape it was stored in.
 */
export function branchFieldsOf(values: BranchFormValues, phoneEdited: boolean, original?: Branch): BranchFields {
  return {
    company_name: values.company_name,
    contact_name: values.contact_name,
    contact_surname: values.contact_surname,
    contact_phone: phoneEdited || !original ? normalizePhone(values.contact_phone) : original.contact_phone,
  };
}
