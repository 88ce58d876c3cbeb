import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { desktopStage, mainWindow, sandboxPortFree, typeSignIn } from './sandbox-shell';

const BRAND = '66,72,116';

const free = await sandboxPortFree('desktop session test');

const SESSION_KEY = ['utf8', 'utf16le'].map((encoding) => Buffer.from('tarvona.session.v1', encoding as BufferEncoding));

/** Whether the web view's local storage files (SQLite and its journal) under home hold the session record's key. */
function recordOnDisk(home: string): boolean {
  const folder = join(home, 'data', 'tarvona', 'localstorage');
  if (!existsSync(folder)) return false;
  return readdirSync(folder).some((name) => {
    const bytes = readFileSync(join(folder, name));
    return SESSION_KEY.some((key) => bytes.includes(key));
  });
}

describe.skipIf(!free)('the session in the desktop shell', () => {
  const stage = desktopStage('session');
  const { shots } = stage;
  let shot = 0;
  const corner = async (window: { id: string; width: number }) =>
    (await stage.x.pixel(window.id, window.width - 12, 12, join(shots, `shot-${shot++ % 4}.png`))).join(',');

  it('signs in, reaches the dashboard, and is still signed in after the shell restarts', async () => {
    const { x } = stage;
    const shell = stage.launch();
    let window = await mainWindow(x);
    // The sign-in page's product side fills the window's right edge with the brand colour.
    await x.waitFor('giriş sayfası', async () => (await corner(window)) === BRAND, 30_000);
    await typeSignIn(x, window.id, 'yonetici@demo.tarvona.test', 'Demo.Yonetici1');
    await x.waitFor('panel', async () => (await corner(window)) !== BRAND, 30_000);
    await x.run('cp', join(shots, `shot-${(shot - 1) % 4}.png`), join(shots, 'signed-in.png'));

    // The web view writes its storage lazily; quit once the record is on disk, as a user would some time later.
    await x.waitFor('kalıcı oturum kaydı', async () => recordOnDisk(stage.home), 20_000);
    await shell.stop();
    stage.launch();
    window = await mainWindow(x);
    // Restoring shows the splash, then the panel; the sign-in page must not come back.
    const seen: string[] = [];
    const until = Date.now() + 10_000;
    while (Date.now() < until) seen.push(await corner(window));
    await x.run('cp', join(shots, `shot-${(shot - 1) % 4}.png`), join(shots, 'restarted.png'));
    expect(seen).not.toContain(BRAND);
  }, 180_000);
});
