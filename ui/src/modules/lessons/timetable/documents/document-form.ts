// The older document list's edit form: its rules and the multipart body it sends.
import { z } from 'zod';
import { buildMultipartBody } from '@/components/app/upload';
import type { Id } from '@/lib/api';
import { browserHref } from '@/platform/address';
import type { TimetableDocumentRow } from '../api';

export const documentSchema = z
  .object({
    classes_id: z.union([z.number(), z.string()]).nullable(),
    classes_branch_id: z.union([z.number(), z.string()]).nullable(),
    file: z.instanceof(Blob).nullable(),
    /** The stored address while it is kept; null once removed. */
    current: z.string().nullable(),
  })
  .superRefine((v, ctx) => {
    if (v.classes_id === null || v.classes_id === '') ctx.addIssue({ code: 'custom', path: ['classes_id'], message: 'Sınıf belirtin.' });
    if (v.classes_branch_id === null || v.classes_branch_id === '') ctx.addIssue({ code: 'custom', path: ['classes_branch_id'], message: 'Şube belirtin.' });
  });
export type DocumentValues = z.infer<typeof documentSchema>;

export function documentValues(row: TimetableDocumentRow): DocumentValues {
  return { classes_id: row.classes_id, classes_branch_id: row.classes_branch_id, file: null, current: row.document || null };
}

/** `document` is the new file, else the kept address, else empty (the current one was removed). */
export function documentBody(row: TimetableDocumentRow, values: DocumentValues, companyId: Id): FormData {
  return buildMultipartBody([
    ['document', values.file ?? values.current ?? ''],
    ['id', row.id],
    ['company_id', companyId],
    ['classes_id', values.classes_id],
    ['classes_branch_id', values.classes_branch_id],
  ]);
}

/** A service address that may open in the system browser: http(s) only. */
export const documentHref = browserHref;
