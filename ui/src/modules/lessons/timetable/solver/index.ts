// The timetable solver: the model turned into the engine's instance, run in slices, read back into grids and reasons.
export { createSolver, type TimetableSolver } from './create-solver';
export { loadSolverEngine, SolverEngineError } from './engine';
export { buildSolverInstance, DEFAULT_WEIGHTS, type SolverInstance } from './instance';
export { decodeSolverResult } from './result';
export * from './types';
