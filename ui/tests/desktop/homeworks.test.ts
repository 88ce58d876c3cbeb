import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { serviceSignIn, USERS } from '../browser/session-steps';
import { BRAND, openShell } from './panel-steps';
import { desktopStage, recordOpenedAddresses, SANDBOX_ORIGIN, sandboxPortFree } from './sandbox-shell';

// Places in the 1280×800 window: inside the "Ödev Oluştur" button clear of its label, and the "1. Doküman" badge
// of the newest homework, which the list shows first.
const AT = {
  createFill: [1246, 46],
  badge: [1062, 145],
} as const;

const free = await sandboxPortFree('desktop homework test');

/** A homework for the demo's first branch with one PDF, created as the administrator; its document's address. */
async function homeworkWithDocument(): Promise<string> {
  const { tokens } = await serviceSignIn(`${SANDBOX_ORIGIN}/v1`, USERS.admin);
  const headers = { authorization: `Bearer ${tokens.access.token}` };
  const listed = (await (await fetch(`${SANDBOX_ORIGIN}/v1/homeworks/list?company_id=1&limit=50`, { headers })).json()) as {
    results: { classes_id: number; classes_branch_id: number | null; lessons_id: number }[];
  };
  const branch = listed.results.find((h) => h.classes_branch_id !== null)!;
  const form = new FormData();
  const fields = {
    company_id: '1', classes_id: String(branch.classes_id), classes_branch_id: String(branch.classes_branch_id),
    lessons_id: String(branch.lessons_id), homework_details: '<p>Masaüstü</p>', individual_assignment: 'false',
    registration_ids: '[]', homework_time: new Date(Date.now() + 5 * 86_400_000).toISOString().slice(0, 10),
  };
  for (const [name, value] of Object.entries(fields)) form.append(name, value);
  form.append('documents', new Blob(['%PDF-1.4'], { type: 'application/pdf' }), 'odev.pdf');
  const created = await fetch(`${SANDBOX_ORIGIN}/v1/homeworks/create`, { method: 'POST', headers, body: form });
  if (!created.ok) throw new Error(`homework create: ${created.status} ${await created.text()}`);
  const { id } = (await created.json()) as { id: number };
  const detail = (await (await fetch(`${SANDBOX_ORIGIN}/v1/homeworks/detail/open?company_id=1&id=${id}`, { headers })).json()) as {
    homework_info: { documents: string[] };
  };
  return detail.homework_info.documents[0]!;
}

describe.skipIf(!free)('homework in the desktop shell', () => {
  const stage = desktopStage('homeworks');
  it('hands a document badge of the list to the system opener', async () => {
    const { x } = stage;
    const address = await homeworkWithDocument();
    recordOpenedAddresses(stage.home);
    const { steps } = await openShell(stage);
    await steps.signInPastTour(USERS.admin.email, USERS.admin.password);
    await steps.openBySearch('Ödevler', 'ödev listesi', async () => (await steps.colour(AT.createFill)) === BRAND);
    await steps.shot('00-list');
    const opened = join(stage.home, 'opened.txt');
    await x.waitFor('açılan doküman', async () => {
      if (existsSync(opened)) return true;
      await steps.click(AT.badge, 1_000);
      return false;
    }, 30_000);
    expect(readFileSync(opened, 'utf8')).toBe(`${address}\n`);
  }, 180_000);
});
