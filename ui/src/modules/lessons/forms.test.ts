import { describe, expect, it } from 'vitest';
import { classBranchSchema, classSchema, lessonSchema } from './forms';

const firstIssue = (result: { success: boolean; error?: { issues: { message: string }[] } }) =>
  result.success ? null : (result.error?.issues[0]?.message ?? null);

describe('teaching structure forms', () => {
  it.each([
    ['class without a name', classSchema, { name: '  ' }, 'Sınıf adı belirtin.'],
    ['class', classSchema, { name: '9. Sınıf' }, null],
    ['branch without a class', classBranchSchema, { classes_id: null, name: '9-A' }, 'Sınıf belirtin.'],
    ['branch with a cleared class', classBranchSchema, { classes_id: '', name: '9-A' }, 'Sınıf belirtin.'],
    ['branch without a name', classBranchSchema, { classes_id: 3, name: '' }, 'Şube adı belirtin.'],
    ['branch with a text class id', classBranchSchema, { classes_id: '3', name: '9-A' }, null],
    ['lesson without a short code', lessonSchema, { shortcode: '', name: 'Matematik' }, 'Ders kısa kodu belirtin.'],
    ['lesson short code of 16', lessonSchema, { shortcode: 'ABCDEFGHIJKLMNOP', name: 'Matematik' }, 'En fazla 15 karakter belirtebilirsiniz.'],
    ['lesson short code of 15', lessonSchema, { shortcode: 'ĞÜŞİÖÇABCDEFGHI', name: 'Matematik' }, null],
    ['lesson without a name', lessonSchema, { shortcode: 'MAT', name: ' ' }, 'Ders adı belirtin.'],
  ] as const)('%s', (_name, schema, values, message) => {
    expect(firstIssue(schema.safeParse(values))).toBe(message);
  });

  it('sends names trimmed', () => {
    expect(lessonSchema.parse({ shortcode: ' MAT ', name: ' Matematik ' })).toEqual({ shortcode: 'MAT', name: 'Matematik' });
  });
});
