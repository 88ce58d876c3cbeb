// Costs of the model operations on generated school-sized documents, against JSON.parse of the same document.
// Run: ui/src/modules/lessons/timetable/bench.sh (needs python3 for the generator).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { bench, describe } from 'vitest';
import { itemCell } from './derived';
import { writeCells, type CellWrite } from './edits';
import { DAYS, periodCount } from './grid';
import { itemDragTargets } from './placement';
import { planCheck } from './plan-check';
import { scheduleCheck } from './schedule-check';
import { teacherLoads } from './stats';
import { loadTimetable, toSavePayload } from './storage';
import { makeDirectory } from './text';
import type { TimetableModel } from './types';

const REPO_ROOT = fileURLToPath(new URL('../../../../../', import.meta.url));
const GEN = process.env.TIMETABLE_GEN ?? join(REPO_ROOT, '../shared/bench/timetable/gen.py');
const out = mkdtempSync(join(tmpdir(), 'timetable-bench-'));

function instance(size: string) {
  execFileSync('python3', [GEN, '--size', size, '--variant', 'tight', '--seed', '1', '--out', out]);
  const file = (suffix: string) => join(out, readdirSync(out).find((name) => name.startsWith(`${size}-tight-1`) && name.endsWith(suffix))!);
  const text = readFileSync(file('.timetable.json'), 'utf8');
  const dir = JSON.parse(readFileSync(file('.directory.json'), 'utf8'));
  return { text, directory: makeDirectory(dir.teachers, dir.sectionNames) };
}

/** Every plan hour written into the next free work-day slot of its branch (clashes allowed): a realistic density. */
function filled(model: TimetableModel): TimetableModel {
  const writes: CellWrite[] = [];
  const periods = periodCount(model);
  for (const section of model.sections) {
    const slots = model.settings.workDays.flatMap((day) => Array.from({ length: periods }, (_, period) => ({ day, period })));
    let next = 0;
    for (const item of section.plan) {
      for (let hour = 0; hour < item.weeklyHours && next < slots.length; hour++) writes.push({ sectionKey: section.key, ...slots[next++]!, cell: itemCell(item) });
    }
  }
  return writeCells(model, writes);
}

for (const size of ['M', 'XL']) {
  const { text, directory } = instance(size);
  const model = filled(loadTimetable(JSON.parse(text)).model);
  const saved = JSON.stringify(toSavePayload(model));
  const first = model.sections[0]!;
  describe(`${size}: ${model.sections.length} branches, ${DAYS}×${periodCount(model)}`, () => {
    bench('JSON.parse of the stored document (baseline)', () => void JSON.parse(saved));
    bench('loadTimetable', () => void loadTimetable(JSON.parse(saved)));
    bench('toSavePayload', () => void toSavePayload(model));
    bench('planCheck', () => void planCheck(model, directory));
    bench('scheduleCheck', () => void scheduleCheck(model, directory));
    bench('teacherLoads', () => void teacherLoads(model));
    bench('drag targets of one plan item', () => void itemDragTargets(model, directory, first.key, first.plan[0]!.id));
  });
}
