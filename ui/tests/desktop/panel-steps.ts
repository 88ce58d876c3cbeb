import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { mainWindow, typeSignIn, type DesktopStage } from './sandbox-shell';
import type { X11 } from './x11';

export const BRAND = '66,72,116';
export const PAGE = '250,250,250';

// Places in the 1280×800 window that every signed-in page shares.
const CORNER = [1268, 12] as const;
// Page background far from every control: dimmed while a palette or dialog is open.
const BACKDROP = [1200, 700] as const;
// The tour's first step: its skip link and a point inside its next button.
const SKIP_TOUR = [60, 716] as const;
const TOUR_NEXT = [278, 708] as const;
const SEARCH_RESULT = [520, 214] as const;

export const pause = (ms: number) => new Promise((done) => setTimeout(done, ms));

/** Pointer, keys and pixel probes of the main window, with screenshots into `shots`. */
export function windowSteps(x: X11, id: string, shots: string) {
  const probe = join(shots, 'probe.png');
  const steps = {
    shot: (name: string) => x.run('import', '-window', id, join(shots, `${name}.png`)),
    colour: async (at: readonly [number, number]) => (await x.pixel(id, at[0], at[1], probe)).join(','),
    click: async (at: readonly [number, number], settle = 400) => {
      await x.click(id, at[0], at[1]);
      await pause(settle);
    },
    type: async (text: string) => {
      await x.type(id, text);
      await pause(400);
    },
    /** Signs the user in from the sign-in page and skips the welcome tour of a first sign-in. */
    signInPastTour: async (email: string, password: string) => {
      await x.waitFor('giriş sayfası', async () => (await steps.colour(CORNER)) === BRAND, 30_000);
      await typeSignIn(x, id, email, password);
      await x.waitFor('panel', async () => (await steps.colour(CORNER)) !== BRAND, 30_000);
      await x.waitFor('tanıtım turu', async () => (await steps.colour(TOUR_NEXT)) === BRAND, 20_000);
      await steps.click(SKIP_TOUR);
      await x.waitFor('turun kapanması', async () => (await steps.colour(TOUR_NEXT)) !== BRAND && (await steps.colour(BACKDROP)) === PAGE);
    },
    /**
     * Opens a page through the Ctrl+K palette; `ready` tells the page has come. The result is picked once it is
     * there, however long a busy machine takes.
     */
    openBySearch: async (text: string, what: string, ready: () => Promise<boolean>, shot?: string) => {
      await x.waitFor('arama paleti', async () => {
        await x.key(id, 'ctrl+k');
        await pause(700);
        return (await steps.colour(BACKDROP)) !== PAGE;
      });
      if (shot) await steps.shot(shot);
      await steps.type(text);
      await x.waitFor(what, async () => {
        if (await ready()) return true;
        await steps.click(SEARCH_RESULT, 600);
        return false;
      });
    },
    /**
     * Answers the native save dialog that a step just opened with `target` and returns the written file;
     * `shot` names a screenshot of the dialog.
     */
    saveAs: async (target: string, shot?: string) => {
      const dialog = await x.waitFor('kaydetme penceresi', async () => {
        for (const other of (await x.windows('.*')).filter((window) => window !== id)) {
          const name = await x.run('xdotool', 'getwindowname', other).catch(() => '');
          if (name && name !== 'Tarvona') return other;
        }
        return null;
      }, 30_000);
      if (shot) await x.run('import', '-window', 'root', join(shots, `${shot}.png`));
      await x.key(dialog, 'ctrl+a');
      await x.type(dialog, target);
      await x.key(dialog, 'Return');
      return x.waitFor('kaydedilen dosya', async () => existsSync(target) && readFileSync(target));
    },
  };
  return steps;
}

/** Starts the stage's shell; its main window and that window's steps. */
export async function openShell(stage: DesktopStage) {
  stage.launch();
  const { id } = await mainWindow(stage.x);
  return { id, steps: windowSteps(stage.x, id, stage.shots) };
}
