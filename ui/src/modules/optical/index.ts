// What the exam screens of other modules use: the scoring rules, the answer-key calls and the wizard's key step.
export * from './scoring';
export { opticalApi, opticalKeys, type DatFmtResult, type ReadingTemplate } from './api';
export { stepBlocks, type ReadingType, type StepBlock } from './answer-key-step';
export { ANSWER_KEY_STEP_DEFAULTS, answerKeyStepSchema, type AnswerKeyStepValues } from './forms';
export { AnswerKeyStep, type AnswerKeyStepProps } from './components/answer-key-step';
export {
  blockRect, designSummary, dragRect, hitTestBlock, isDrawable, kindChangePatch, needsCheck, percentBox, recountPatch,
  resolveImageUrl, toPagePoint, type BlockKind, type DesignerBlock, type FormDesign, type Rect,
} from './designer/geometry';
export { BLOCK_KINDS, examTypeOptions } from './designer/kinds';
