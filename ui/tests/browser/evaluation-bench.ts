// The evaluation page of a written exam with 500 students: opening it until the last row is drawn, and the bulk
// save's plan until its question shows, each against a GET /release-notes/list from the same page (a light read).
// Not a test; `node scripts/written-exams-bench.mjs` runs it.
import type { Page } from 'playwright-core';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { identity } from './grading-bench';
import { buildUi, launchChromium, serveStatic, startSandbox } from './harness';
import { serviceCaller, serviceSignIn, USERS } from './session-steps';

const STUDENTS = 500;

/** 500 definite students and an individual exam for them; half of them graded. */
async function bigExam(apiUrl: string): Promise<number> {
  const service = await serviceCaller(apiUrl, USERS.admin);
  const call = <T>(path: string, body?: object): Promise<T> => service.call<T>(body === undefined ? 'GET' : 'POST', path, body);
  const period = (await call<{ id: number; is_active: boolean | number }[]>('/periods/list?company_id=1')).find((p) => p.is_active)!;
  for (let i = 0; i < STUDENTS; i += 1) {
    await call('/registration/certain/new/create', {
      registration_application_id: 1, identity: identity(1000 + i), name_lastname: `Sınav Öğrencisi ${String(i + 1).padStart(3, '0')}`,
      email: `sinav${i}@bench.tarvona.test`, phone: `532${String(2000000 + i)}`, parent_phone: `533${String(2000000 + i)}`,
      active_period: period.id, class: 1, class_branch: 1, address: 'Kadıköy', payment_method: 1,
      registration_fee: 1000, payment_installment: 1, monthly_date: 1, installment_maturity_range: 1,
    });
  }
  const listed = await call<{ results: { id: number; name_lastname: string }[] }>('/registration/certain/list?id=1&page=1&limit=1500');
  const ids = listed.results.filter((r) => r.name_lastname.startsWith('Sınav Öğrencisi ')).map((r) => r.id);
  if (ids.length !== STUDENTS) throw new Error(`${ids.length} students listed, ${STUDENTS} expected`);
  const form = new FormData();
  const fields = {
    company_id: '1', class_id: '', branch_id: '', registration_id: JSON.stringify(ids), individual_assignment: 'true',
    exam_name: 'Büyük Sınav', exam_description: '<p>500 öğrenci</p>', exam_date: '2026-01-12', duration_minutes: '40',
  };
  for (const [name, value] of Object.entries(fields)) form.append(name, value);
  const { id } = await call<{ id: number }>('/exam/general/create', form);
  for (let i = 0; i < STUDENTS; i += 2) {
    await call('/exam/general/evaluation/create', {
      company_id: 1, exam_id: id, registration_id: ids[i], evaluation_note: 70, evaluation_description: 'İyi', evaluator_id: 0, is_finalized: true,
    });
  }
  return id;
}

const median = (runs: number[]) => [...runs].sort((a, b) => a - b)[Math.floor(runs.length / 2)]!;

async function timed(action: () => Promise<unknown>): Promise<number> {
  const start = performance.now();
  await action();
  return performance.now() - start;
}

/** One light read from inside the page, so both sides pay the same browser and loopback costs. */
async function lightRead(page: Page, apiUrl: string, token: string): Promise<number> {
  return page.evaluate(
    async ([url, bearer]) => {
      const start = performance.now();
      await (await fetch(`${url}/release-notes/list`, { headers: { authorization: `Bearer ${bearer}` } })).json();
      return performance.now() - start;
    },
    [apiUrl, token] as const,
  );
}

export async function runEvaluationBench(rounds = 5): Promise<string> {
  const sandbox = await startSandbox();
  const browser = await launchChromium();
  try {
    const exam = await bigExam(sandbox.apiUrl);
    const token = (await serviceSignIn(sandbox.apiUrl, USERS.admin)).tokens.access.token;
    const dir = await buildUi({ name: 'evaluation-bench', settings: { NODE_ENV: 'production', FEATURE_TOUR: 'false', API_URL: sandbox.apiUrl, OMR_API_URL: sandbox.omrApiUrl, OMR_SOCKET_URL: sandbox.socketUrl } });
    const app = await serveStatic(dir);
    try {
      const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
      await presetAppearance(page, { tourSeen: true });
      const path = `/general-exam/exams/list/${exam}`;
      await openSignedIn(page, app.url, USERS.admin, path);
      const last = page.locator('[data-student]').nth(STUDENTS - 1);
      await last.waitFor();
      const runs = { light: [] as number[], open: [] as number[], plan: [] as number[] };
      for (let round = 0; round < rounds; round += 1) {
        runs.light.push(await lightRead(page, sandbox.apiUrl, token));
        runs.open.push(await timed(async () => {
          await page.goto(`${app.url}${path}`);
          await last.waitFor();
        }));
        runs.plan.push(await timed(async () => {
          await page.getByRole('button', { name: 'Tüm Değerlendirmeleri Kaydet' }).click();
          await page.getByRole('alertdialog').getByText('Tablodaki', { exact: false }).waitFor();
        }));
        await page.getByRole('alertdialog').getByRole('button', { name: 'Vazgeç' }).click();
      }
      const base = median(runs.light);
      return [
        `${STUDENTS} students (half graded), median of ${rounds} rounds`,
        `baseline GET /release-notes/list from the page   ${base.toFixed(1).padStart(8)} ms`,
        `opening the evaluation page to its last row       ${median(runs.open).toFixed(1).padStart(8)} ms`,
        `"Tüm Değerlendirmeleri Kaydet" to its question     ${median(runs.plan).toFixed(1).padStart(8)} ms`,
        `ratio to baseline: open ${(median(runs.open) / base).toFixed(1)}, bulk plan ${(median(runs.plan) / base).toFixed(1)}`,
      ].join('\n');
    } finally {
      await app.close();
    }
  } finally {
    await browser.close();
    await sandbox.stop();
  }
}
