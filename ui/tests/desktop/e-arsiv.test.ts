import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { serviceSignIn, USERS } from '../browser/session-steps';
import { BRAND, PAGE, pause, openShell } from './panel-steps';
import { desktopStage, recordOpenedAddresses, SANDBOX_ORIGIN, sandboxPortFree } from './sandbox-shell';

// Places in the 1280×800 window: inside the "Filtrele" button clear of its label, the first row's actions and
// their menu's entries (URL, XML, ZIP, HTML), and a point of the preview dialog's frame.
const AT = {
  filterFill: [1235, 214],
  firstRowActions: [1165, 297],
  url: [1065, 333],
  zip: [1060, 388],
  html: [1085, 415],
  backdrop: [1200, 700],
} as const;

const free = await sandboxPortFree('desktop e-Arşiv test');

/** The demo's home branch with its portal login saved, as the access card would. */
async function saveLogin(): Promise<void> {
  const { tokens } = await serviceSignIn(`${SANDBOX_ORIGIN}/v1`, USERS.admin);
  const saved = await fetch(`${SANDBOX_ORIGIN}/v1/company/gib/verifyandsave`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${tokens.access.token}` },
    body: JSON.stringify({ username: '33330001', password: 'Portal.Kadikoy1', company_id: 1 }),
  });
  if (!saved.ok) throw new Error(`verifyandsave: ${saved.status}`);
}

describe.skipIf(!free)('e-Arşiv documents in the desktop shell', () => {
  const stage = desktopStage('e-arsiv');
  it('saves the ZIP through save_file, hands the URL to the opener and shows the HTML preview', async () => {
    const { x } = stage;
    await saveLogin();
    recordOpenedAddresses(stage.home);
    const { steps } = await openShell(stage);
    await steps.signInPastTour(USERS.admin.email, USERS.admin.password);
    await steps.openBySearch('e-arşiv', 'e-arşiv sayfası', async () => (await steps.colour(AT.filterFill)) === BRAND);
    await pause(1_000);
    await steps.shot('00-page');
    await steps.click(AT.filterFill, 2_000);
    await steps.shot('01-list');
    const menu = async (entry: readonly [number, number]) => {
      await steps.click(AT.firstRowActions, 800);
      await steps.click(entry, 1_000);
    };

    // "URL": the service's address of the newest invoice goes to the system opener.
    const opened = join(stage.home, 'opened.txt');
    await x.waitFor('açılan belge adresi', async () => {
      if (existsSync(opened)) return true;
      await menu(AT.url);
      return false;
    }, 30_000);
    const address = readFileSync(opened, 'utf8');
    const uuid = /^http:\/\/127\.0\.0\.1:8787\/gib-documents\/([0-9a-f-]{36})\.html\n$/.exec(address)?.[1];
    expect(uuid, address).toBeTruthy();

    // "ZIP": the archive through the native save dialog.
    const target = join(stage.home, 'fatura.zip');
    await menu(AT.zip);
    const written = await steps.saveAs(target, '02-save-dialog');
    expect(written.subarray(0, 4).toString('latin1')).toBe('PK\x03\x04');
    expect(written.includes(`${uuid}.xml`)).toBe(true);
    expect(written.includes(`${uuid}.html`)).toBe(true);

    // "HTML": the invoice in the preview window over the page.
    await pause(1_000);
    await menu(AT.html);
    await x.waitFor('fatura önizlemesi', async () => (await steps.colour(AT.backdrop)) !== PAGE, 20_000);
    await pause(1_000);
    await steps.shot('03-preview');
  }, 180_000);
});
