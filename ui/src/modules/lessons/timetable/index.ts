// Public face of the timetable model for the builder, the roll call and the dashboard.
export type * from './types';
export * from './text';
export { loadTimetable, toSavePayload, revisionOf, emptyModel, type LoadResult, type StoredDocument } from './storage';
export { generateClassHours, checkClassHours, parseTime, formatTime } from './class-hours';
export * from './derived';
export { periodCount, findSection, cellAt, isLocked } from './grid';
export { nextPlanItemId, newPlanItem, normalizePlanItem, type PlanItemInput } from './plan-items';
export {
  setClassHours, updateTiming, setWorkDays, setTeacherSettings, addRoom, renameRoom, deleteRoom, ensureSection, removeSection,
  applyGrids, addPlanItem, replacePlan, updatePlanItem, deletePlanItem, duplicatePlanItem, splitPlanItem, unsplitPlanItem,
  sharePlanItem, leaveShare, copyPlan, clearSectionSchedule, toggleLock, lockAll, unlockAll,
  type RoomEdit, type TimingPatch, type TeacherPatch,
} from './edits';
export { placeLesson, moveCell, clearCell, moveCheck, itemDragTargets, cellDragTargets, blockedReasons, sameCell, type DragTarget } from './placement';
export { planCheck } from './plan-check';
export { scheduleCheck } from './schedule-check';
export { sectionStatus, teacherLoads, roomLoads, totals, totalsSentence, SHARED_COUNT_NOTE } from './stats';
export type { SectionStatus, ItemStatus, OffPlanGroup, TeacherLoad, RoomLoad, Totals } from './stats';
export { readTimetableView, daysToShow, periodAtTime, sectionDayLessons, teacherDayLessons } from './views';
export type { TimetableView, SectionLesson, TeacherLesson } from './views';
export * from './api';
