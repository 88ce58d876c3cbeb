// The builder around the model on the generated XL school, each figure against its baseline in the same run:
// opening with the checks against opening without, the checks after an edit against the edit alone, a full
// print area against one page, a plan copied to 20 branches against one; and the memory 60 undo steps keep against one model.
// Run: ui/src/modules/lessons/timetable/bench.sh (needs python3 for the generator).
import { setFlagsFromString } from 'node:v8';
import { runInNewContext } from 'node:vm';
import { createElement } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';
import { bench, describe } from 'vitest';
import { filled, instance } from '../bench-school';
import { copyPlan, updatePlanItem } from '../edits';
import { planCheck } from '../plan-check';
import { scheduleCheck } from '../schedule-check';
import { loadTimetable, toSavePayload } from '../storage';
import type { TimetableModel } from '../types';
import { branchEntries, builderDirectory } from './directory';
import { historyReducer, HISTORY_LIMIT, initialHistory } from './history';
import { BranchPage, type PrintContext } from './print-pages';

const { text, raw } = instance('XL');
const stored = JSON.stringify(toSavePayload(filled(loadTimetable(JSON.parse(text)).model)));
const employees = raw.teachers.map((t) => ({ id: t.id, name: t.name, surname: '', job_id: 1, major_name: t.major ?? '', is_active: t.active !== false }));
const branches = Object.entries(raw.sectionNames).map(([key, name]) => {
  const [classId, branchId] = key.split('-');
  return { id: branchId, classes_id: classId, name, class: { id: classId, name: name.split(' / ')[0] } };
});

function open(withChecks: boolean) {
  const model = loadTimetable(JSON.parse(stored)).model;
  const entries = branchEntries(branches, [], model);
  const directory = builderDirectory(employees, entries);
  if (withChecks) {
    planCheck(model, directory, model.sections.map((s) => s.key));
    scheduleCheck(model, directory);
  }
  return { model, directory };
}

const { model, directory } = open(false);
const first = model.sections[0]!;
let typed = 0;
const edit = (m: TimetableModel) => updatePlanItem(m, first.key, first.plan[0]!.id, { subject: `Ders ${typed++}` });

describe(`XL: ${model.sections.length} branches`, () => {
  bench('open without the checks (baseline)', () => void open(false));
  bench('open with the plan and schedule checks', () => void open(true));
});

describe('XL: one edit', () => {
  bench('the edit alone (baseline)', () => void edit(model));
  bench('the edit, then both checks', () => {
    const next = edit(model);
    planCheck(next, directory, next.sections.map((s) => s.key));
    scheduleCheck(next, directory);
  });
});

const targets = model.sections.slice(1, 21).map((s) => s.key);
describe('XL: copy a plan with its teachers', () => {
  bench('to one branch (baseline)', () => void copyPlan(model, first.key, targets.slice(0, 1)));
  bench(`to ${targets.length} branches`, () => void copyPlan(model, first.key, targets));
});

const context: PrintContext = { model, directory, schoolYear: '2026-2027', companyName: 'Bilge Koleji', today: '21.12.2026' };
const page = (key: string) => createElement(BranchPage, { key, context, sectionKey: key, name: key });
describe(`XL: print area`, () => {
  bench('one branch page (baseline)', () => void renderToStaticMarkup(page(first.key)));
  bench(`all ${model.sections.length} branch pages`, () => void renderToStaticMarkup(createElement('div', null, model.sections.map((s) => page(s.key)))));
});

// Memory: the heap after a forced collection, with and without what is held.
setFlagsFromString('--expose-gc');
const gc = runInNewContext('gc') as () => void;
const heap = () => {
  gc();
  gc();
  return process.memoryUsage().heapUsed;
};
const before = heap();
let held: unknown = loadTimetable(JSON.parse(stored)).model;
const oneModel = heap() - before;
let history = initialHistory(held as TimetableModel);
for (let i = 0; i < HISTORY_LIMIT + 1; i++) history = historyReducer(history, { type: 'change', model: edit(history.model), at: i * 10_000 });
held = history;
const withHistory = heap() - before;
console.log(
  `XL memory: one model ${(oneModel / 1024).toFixed(0)} KB; with ${history.past.length} undo steps ${(withHistory / 1024).toFixed(0)} KB` +
    ` (×${(withHistory / oneModel).toFixed(2)} of one model)`,
);
void held;
