import { z } from 'zod';
import type { ClassBranch, Lesson, SchoolClass } from './api';

export const LESSON_SHORTCODE_MAX = 15;

const required = (message: string) => z.string().trim().min(1, message);

export const classSchema = z.object({ name: required('Sınıf adı belirtin.') });

// The class select yields a number or a text id, or null when cleared; one message for every kind of missing.
const classId = z.custom<number | string>((value) => typeof value === 'number' || (typeof value === 'string' && value !== ''), {
  error: 'Sınıf belirtin.',
});

export const classBranchSchema = z.object({
  classes_id: classId,
  name: required('Şube adı belirtin.'),
});

export const lessonSchema = z.object({
  shortcode: required('Ders kısa kodu belirtin.').max(LESSON_SHORTCODE_MAX, 'En fazla 15 karakter belirtebilirsiniz.'),
  name: required('Ders adı belirtin.'),
});

export type ClassFormValues = z.infer<typeof classSchema>;
export type ClassBranchFormValues = z.infer<typeof classBranchSchema>;
export type LessonFormValues = z.infer<typeof lessonSchema>;

export const EMPTY_CLASS = { name: '' };
export const EMPTY_CLASS_BRANCH = { classes_id: null as unknown as ClassBranchFormValues['classes_id'], name: '' };
export const EMPTY_LESSON = { shortcode: '', name: '' };

export const classValuesOf = (record: SchoolClass): ClassFormValues => ({ name: String(record.name ?? '') });
export const classBranchValuesOf = (record: ClassBranch): ClassBranchFormValues => ({ classes_id: record.classes_id, name: String(record.name ?? '') });
export const lessonValuesOf = (record: Lesson): LessonFormValues => ({
  shortcode: String(record.shortcode ?? ''),
  name: String(record.name ?? ''),
});
