// Reading-template blocks: which are lessons, what they are called, and which result keys are theirs.
import { isRecord, type FieldBlock, type FieldBlocks } from './records';

const BLOCK_SUFFIX = /_block\d+$/;

const firstLabel = (block: FieldBlock | undefined): string | null => {
  const label = Array.isArray(block?.fieldLabels) ? block.fieldLabels[0] : undefined;
  return typeof label === 'string' ? label : null;
};

export const withoutBlockSuffix = (blockKey: string): string => blockKey.replace(BLOCK_SUFFIX, '');

/** What names a block's question keys: the first label before `1..`, else the key without `_block<n>`. */
export function questionPrefix(blockKey: string, block?: FieldBlock): string {
  const label = firstLabel(block);
  const at = label === null ? -1 : label.indexOf('1..');
  return label !== null && at >= 0 ? label.slice(0, at) : withoutBlockSuffix(blockKey);
}

/** The lesson a block stands for: its first label without the trailing number or range. */
export function lessonNameOf(blockKey: string, block?: FieldBlock): string {
  const label = firstLabel(block);
  return label !== null ? label.replace(/\d+(\.\.\d+)?$/, '') : withoutBlockSuffix(blockKey);
}

/** N of the first label `<prefix>1..<N>` (its integer part), 0 when it is not a positive number. */
export function questionCountOf(block?: FieldBlock): number {
  const label = firstLabel(block);
  const at = label === null ? -1 : label.lastIndexOf('..');
  if (label === null || at < 0) return 0;
  const n = Math.trunc(Number(label.slice(at + 2)));
  return Number.isFinite(n) && n > 0 ? n : 0;
}

export const optionsOf = (block?: FieldBlock): string[] =>
  Array.isArray(block?.bubbleValues) ? block.bubbleValues.filter((v): v is string => typeof v === 'string') : [];

export interface QuestionBlock {
  key: string;
  block: FieldBlock;
  prefix: string;
  name: string;
}

/** The `question_area` blocks of a template, in its key order. */
export function questionBlocks(fieldBlocks: unknown): QuestionBlock[] {
  if (!isRecord(fieldBlocks)) return [];
  return Object.entries(fieldBlocks as FieldBlocks)
    .filter(([, block]) => isRecord(block) && block.type === 'question_area')
    .map(([key, block]) => ({ key, block, prefix: questionPrefix(key, block), name: lessonNameOf(key, block) }));
}

/** A result key is a question of the block only when it is the prefix followed by digits alone. */
export function isQuestionKeyOf(prefix: string, key: string): boolean {
  if (prefix === '' || key.length <= prefix.length || !key.startsWith(prefix)) return false;
  for (let i = prefix.length; i < key.length; i += 1) {
    const c = key.charCodeAt(i);
    if (c < 48 || c > 57) return false;
  }
  return true;
}
