export * from './records';
export { foldTurkish, foldedLower, lessonKey, normaliseBooklet, upperTr } from './text';
export { coefficientOf, SCORE_BASE, STANDARD_COEFFICIENTS } from './coefficients';
export {
  isQuestionKeyOf, lessonNameOf, optionsOf, questionBlocks, questionCountOf, questionPrefix, withoutBlockSuffix,
  type QuestionBlock,
} from './blocks';
export { examScore, lessonRow, penaltyOf, scoreRecord, scoreSheet, type ScoredRecord } from './score-sheet';
export { nameSimilarity, readName, suggestStudents, SUGGESTION_THRESHOLD, type StudentLike, type Suggestion } from './names';
export { achievementLabel, achievementsOf, belongsToLesson, toAchievements } from './achievements';
export { answerKeyFromDat, DAT_LESSONS, lessonColumns, type DatRow, type FmtResult, type LessonColumn } from './dat-fmt';
export { chooseAchievement, pressOption, rowOf } from './key-edits';
