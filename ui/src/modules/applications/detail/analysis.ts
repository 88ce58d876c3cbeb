// The exam analysis tab's figures: each result scored by its own exam type, summed per subject, and the
// analysis text cut into titled sections.
import { isRecord, scoreRecord, type ExamResultRecord } from '@/modules/optical';

export interface SubjectFigures {
  name: string;
  total: number;
  correct: number;
  wrong: number;
  blank: number;
  /** Whole percent. */
  rate: number;
  /** Mean net over every exam (0 where an exam lacks the subject), two decimals. */
  average: number;
}

export interface ScoredExam {
  record: ExamResultRecord;
  score: number;
  subjects: { name: string; correct: number; wrong: number; blank: number; net: number }[];
}

/** Halves away from zero at the second decimal, without the float error of `x * 100`. */
export const round2 = (value: number): number => Math.round((value + Math.sign(value) * Number.EPSILON) * 100) / 100;

export const examsOf = (value: unknown): ExamResultRecord[] => (Array.isArray(value) ? value.filter(isRecord) : []);

export function scoreExams(records: readonly ExamResultRecord[]): ScoredExam[] {
  return records.map((record) => {
    const scored = scoreRecord(record);
    return {
      record,
      score: scored.studentScore,
      subjects: scored.sheet.gainsResultList.map((entry) => ({
        name: entry.name,
        correct: entry.correct.count,
        wrong: entry.incorrect.count,
        blank: entry.blank.count,
        net: entry.net,
      })),
    };
  });
}

/** Per subject, in order of first appearance. */
export function subjectFigures(exams: readonly ScoredExam[]): SubjectFigures[] {
  const sums = new Map<string, { correct: number; wrong: number; blank: number; net: number }>();
  for (const exam of exams) {
    for (const subject of exam.subjects) {
      const sum = sums.get(subject.name) ?? { correct: 0, wrong: 0, blank: 0, net: 0 };
      sum.correct += subject.correct;
      sum.wrong += subject.wrong;
      sum.blank += subject.blank;
      sum.net += subject.net;
      sums.set(subject.name, sum);
    }
  }
  return [...sums].map(([name, sum]) => {
    const total = sum.correct + sum.wrong + sum.blank;
    return {
      name,
      total,
      correct: sum.correct,
      wrong: sum.wrong,
      blank: sum.blank,
      rate: total === 0 ? 0 : Math.round((sum.correct / total) * 100),
      average: exams.length === 0 ? 0 : round2(sum.net / exams.length),
    };
  });
}

export interface AnalysisStats {
  averageSuccess: number;
  averageScore: number;
}

export function analysisStats(exams: readonly ScoredExam[], subjects: readonly SubjectFigures[]): AnalysisStats {
  const averageSuccess = subjects.length === 0 ? 0 : Math.round(subjects.reduce((sum, s) => sum + s.rate, 0) / subjects.length);
  const averageScore = exams.length === 0 ? 0 : round2(exams.reduce((sum, e) => sum + e.score, 0) / exams.length);
  return { averageSuccess, averageScore };
}

/** The last ten exams, newest (last listed) first. */
export const latestExams = (exams: readonly ScoredExam[]): ScoredExam[] => exams.slice(-10).reverse();

export type AnalysisLine = { kind: 'bullet' | 'paragraph'; text: string };
export interface AnalysisSection {
  title: string;
  lines: AnalysisLine[];
}

/**
 * Sections at every marker of digits, a full stop and white space ("1. "). In each, the first non-empty line less its
 * first colon is the title; the other lines are bullets ("- …") or paragraphs. Text only: nothing here is markup.
 */
export function parseAnalysis(text: unknown): AnalysisSection[] {
  if (typeof text !== 'string') return [];
  const sections: AnalysisSection[] = [];
  for (const piece of text.split(/\d+\.\s/)) {
    const lines = piece.split(/\r?\n/).map((line) => line.trim());
    const first = lines.findIndex((line) => line !== '');
    if (first < 0) continue;
    const lineItems: AnalysisLine[] = [];
    for (const line of lines.slice(first + 1)) {
      if (line === '') continue;
      lineItems.push(line.startsWith('-') ? { kind: 'bullet', text: line.slice(1).trim() } : { kind: 'paragraph', text: line });
    }
    sections.push({ title: lines[first]!.replace(':', '').trim(), lines: lineItems });
  }
  return sections;
}
