// Which blocks the answer-key step of the reading wizard offers, apart from the screen.
import {
  lessonColumns, optionsOf, questionBlocks, questionCountOf, questionPrefix, upperTr,
  type FieldBlocks,
} from './scoring';

export type ReadingType = 'optical' | 'dat-fmt';

export interface StepBlock {
  key: string;
  label: string;
  /** Names the block's question keys (`<prefix><n>`). */
  prefix: string;
  count: number;
  options: string[];
}

/** Optical exams: the form's question blocks, by their key in capitals. DAT/FMT: the lesson columns, by lesson. */
export function stepBlocks(type: ReadingType, fieldBlocks: FieldBlocks | null | undefined, datFmt: { datResult: unknown; fmtResult: unknown } | null | undefined): StepBlock[] {
  if (type === 'dat-fmt') {
    return lessonColumns(datFmt?.datResult, datFmt?.fmtResult).map((c) => ({
      key: c.column, label: c.lesson, prefix: questionPrefix(c.key, c.block), count: questionCountOf(c.block), options: optionsOf(c.block),
    }));
  }
  return questionBlocks(fieldBlocks).map((b) => ({
    key: b.key, label: upperTr(b.key), prefix: b.prefix, count: questionCountOf(b.block), options: optionsOf(b.block),
  }));
}
