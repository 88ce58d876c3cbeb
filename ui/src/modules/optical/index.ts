// What the exam screens of other modules use: the scoring rules, the answer-key calls and the wizard's key step.
export * from './scoring';
export { opticalApi, opticalKeys, type DatFmtResult, type ReadingTemplate } from './api';
export { answerKeyStepErrors, stepBlocks, type ReadingType, type StepBlock, type StepErrors } from './answer-key-step';
export { AnswerKeyStep, type AnswerKeyStepProps } from './components/answer-key-step';
