import { describe, expect, it } from 'vitest';
import { USERS } from '../browser/session-steps';
import { BRAND, openShell, pause, PAGE } from './panel-steps';
import { desktopStage, sandboxPortFree } from './sandbox-shell';

// Places in the 1280×800 window on the builder's schedule step: the list's "Ders Programı Oluştur" button, the
// "Baştan kur" radio, "Otomatik Oluştur", the buttons of the two questions before a run, the left end of the running
// overlay's progress bar, and a point of the week's header row once the run's summary has pushed the week down.
const AT = {
  create: [1200, 46],
  rebuild: [626, 242],
  generate: [720, 246],
  anyway: [953, 448],
  confirmRebuild: [779, 448],
  progress: [470, 394],
  shiftedHeader: [367, 575],
  away: [1150, 300],
} as const;
const HEADER = '238,238,238';
// The week below the summary: the bottom-left corner of each period's cell on Monday and Tuesday (a lesson card
// fills its cell with the subject's colour). The first period holds the demo's locked lessons.
const PERIOD_X = [413, 490, 566, 642, 719, 796, 872, 949];
const DAY_Y = [666, 779];

const free = await sandboxPortFree('desktop timetable test');

describe.skipIf(!free)('timetable schedule in the desktop shell', () => {
  const stage = desktopStage('timetable-schedule');
  it('rebuilds the demo week behind a progress bar, then moves a lesson with a pointer drag', async () => {
    const { x } = stage;
    const { id, steps } = await openShell(stage);
    await steps.signInPastTour(USERS.admin.email, USERS.admin.password);
    await steps.openBySearch('Ders Programı', 'ders programı listesi', async () => (await steps.colour(AT.create)) === BRAND);
    // The builder opens on the schedule step of the demo's saved week.
    await steps.click(AT.create);
    await x.waitFor('program adımı', async () => (await steps.colour(AT.generate)) === BRAND, 30_000);
    await steps.shot('00-schedule');

    await steps.click(AT.rebuild);
    await steps.click(AT.generate, 1_000);
    await steps.shot('01-warnings');
    await steps.click(AT.anyway, 1_000);
    await steps.shot('02-question');
    await x.click(id, AT.confirmRebuild[0], AT.confirmRebuild[1]);
    await x.waitFor('ilerleme çubuğu', async () => (await steps.colour(AT.progress)) === BRAND);
    await steps.shot('03-running');
    await x.waitFor('oluşturmanın bitmesi', async () =>
      (await steps.colour(AT.progress)) !== BRAND && (await steps.colour(AT.shiftedHeader)) === HEADER, 60_000);
    // A taller window keeps the week clear of the band at the bottom where a drag scrolls the page.
    await x.run('xdotool', 'windowsize', '--sync', id, '1280', '1000');
    await x.run('xdotool', 'mousemove', '--window', id, String(AT.away[0]), String(AT.away[1]));
    await pause(1_000);
    await steps.shot('04-generated');

    const cell = (day: number, period: number) => [PERIOD_X[period]!, DAY_Y[day]!] as const;
    const empty = async (day: number, period: number) => (await steps.colour(cell(day, period))) === PAGE;
    let moved: { day: number; from: number; to: number } | null = null;
    for (const day of [1, 0]) {
      // One probe at a time: they share the screenshot file.
      const slots: boolean[] = [];
      for (let p = 0; p < PERIOD_X.length; p++) slots.push(p > 0 && (await empty(day, p)));
      const from = slots.findIndex((isEmpty, p) => p > 0 && !isEmpty);
      if (from < 0) continue;
      for (const to of slots.flatMap((isEmpty, p) => (isEmpty ? [p] : []))) {
        await drag(cell(day, from), cell(day, to));
        if (!(await empty(day, to))) {
          moved = { day, from, to };
          break;
        }
      }
      if (moved) break;
    }
    await steps.shot('05-moved');
    expect(moved).not.toBeNull();
    expect(await empty(moved!.day, moved!.from)).toBe(true);
    expect(await steps.colour(AT.shiftedHeader)).toBe(HEADER);

    /** A pointer drag with small steps, as a hand makes it; the pointer leaves the week afterwards. */
    async function drag(fromCell: readonly [number, number], toCell: readonly [number, number]) {
      const move = (at: readonly [number, number]) => x.run('xdotool', 'mousemove', '--window', id, String(at[0]), String(at[1]));
      // Grip the card inside its cell, above the probed corner.
      const grip = (at: readonly [number, number]) => [at[0] + 20, at[1] - 30] as const;
      const from = grip(fromCell);
      const to = grip(toCell);
      await move(from);
      await x.run('xdotool', 'mousedown', '1');
      for (let i = 1; i <= 8; i++) {
        await move([Math.round(from[0] + ((to[0] - from[0]) * i) / 8), from[1] - 6]);
        await pause(60);
      }
      await move(to);
      await pause(300);
      await x.run('xdotool', 'mouseup', '1');
      await move(AT.away);
      await pause(1_000);
    }
  }, 180_000);
});
