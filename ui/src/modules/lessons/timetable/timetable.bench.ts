// Costs of the model operations on generated school-sized documents, against JSON.parse of the same document.
// Run: ui/src/modules/lessons/timetable/bench.sh (needs python3 for the generator).
import { bench, describe } from 'vitest';
import { filled, instance } from './bench-school';
import { DAYS, periodCount } from './grid';
import { itemDragTargets } from './placement';
import { planCheck } from './plan-check';
import { scheduleCheck } from './schedule-check';
import { teacherLoads } from './stats';
import { loadTimetable, toSavePayload } from './storage';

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
