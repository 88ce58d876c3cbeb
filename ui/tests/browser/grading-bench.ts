// Typing a grade for every student of a 60-student branch on the grading page, against typing the same into 60
// plain inputs in the same chromium: a ratio from one run. Not a test; `node scripts/homework-bench.mjs` runs it.
import type { Page } from 'playwright-core';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { buildUi, launchChromium, serveStatic, startSandbox } from './harness';
import { serviceCaller, USERS } from './session-steps';

const STUDENTS = 60;
const GRADE = '87,25';

/** An identity number whose two check digits hold. */
export function identity(n: number): string {
  const digits = String(100000000 + n).split('').map(Number);
  const odd = digits[0]! + digits[2]! + digits[4]! + digits[6]! + digits[8]!;
  const even = digits[1]! + digits[3]! + digits[5]! + digits[7]!;
  digits.push((((odd * 7 - even) % 10) + 10) % 10);
  digits.push(digits.reduce((sum, d) => sum + d, 0) % 10);
  return digits.join('');
}

/** A new branch of the demo's first class with 60 definite students, and a homework for it; the grading path. */
async function branchHomework(apiUrl: string): Promise<string> {
  const service = await serviceCaller(apiUrl, USERS.admin);
  const call = <T>(path: string, body?: object): Promise<T> => service.call<T>(body === undefined ? 'GET' : 'POST', path, body);
  const period = (await call<{ id: number; is_active: boolean | number }[]>('/periods/list?company_id=1')).find((p) => p.is_active)!;
  const homework = (await call<{ results: { classes_id: number | null; classes_branch_id: number | null; lessons_id: number }[] }>(
    '/homeworks/list?company_id=1&limit=50',
  )).results.find((h) => h.classes_branch_id !== null)!;
  const classId = homework.classes_id!;
  const branch = homework.classes_branch_id!;
  for (let i = 0; i < STUDENTS; i += 1) {
    await call('/registration/certain/new/create', {
      registration_application_id: 1, identity: identity(i), name_lastname: `Öğrenci ${String(i + 1).padStart(2, '0')}`,
      email: `ogrenci${i}@bench.tarvona.test`, phone: `532${String(1000000 + i)}`, parent_phone: `533${String(1000000 + i)}`,
      active_period: period.id, class: classId, class_branch: branch, address: 'Kadıköy', payment_method: 1,
      registration_fee: 1000, payment_installment: 1, monthly_date: 1, installment_maturity_range: 1,
    });
  }
  const form = new FormData();
  const fields = {
    company_id: '1', classes_id: String(classId), classes_branch_id: String(branch), lessons_id: String(homework.lessons_id),
    homework_details: '<p>Ölçüm</p>', individual_assignment: 'false', registration_ids: '[]',
    homework_time: new Date(Date.now() + 5 * 86_400_000).toISOString().slice(0, 10),
  };
  for (const [name, value] of Object.entries(fields)) form.append(name, value);
  const { id } = await call<{ id: number }>('/homeworks/create', form);
  return `/homework/evaluate/${id}/${classId}/${branch}`;
}

interface Typed {
  /** Wall time of the clicks and keys. */
  ms: number;
  /** The page's own script time and all its main-thread work meanwhile, from chromium's counters. */
  scriptMs: number;
  taskMs: number;
  kept: boolean;
}

/** Clicks into each field and types the grade; whether every field then holds it. */
async function typeInto(page: Page, fields: string): Promise<Typed> {
  const inputs = page.locator(fields);
  const count = await inputs.count();
  if (count < STUDENTS) throw new Error(`${count} fields, ${STUDENTS} expected`);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const counters = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    const of = (name: string) => (metrics.find((m) => m.name === name)?.value ?? 0) * 1000;
    return { script: of('ScriptDuration'), task: of('TaskDuration') };
  };
  const before = await counters();
  const start = performance.now();
  for (let i = 0; i < count; i += 1) {
    await inputs.nth(i).click();
    await page.keyboard.type(GRADE);
  }
  const ms = performance.now() - start;
  const after = await counters();
  await cdp.detach();
  const values = await inputs.evaluateAll((all) => all.map((input) => (input as HTMLInputElement).value));
  return { ms, scriptMs: after.script - before.script, taskMs: after.task - before.task, kept: values.every((value) => value === GRADE) };
}

export async function runGradingBench(rounds = 3): Promise<string> {
  const sandbox = await startSandbox();
  const browser = await launchChromium();
  try {
    const path = await branchHomework(sandbox.apiUrl);
    // The shipped build: the module runner has set NODE_ENV to development, which a build would take up.
    const dir = await buildUi({ name: 'grading-bench', settings: { NODE_ENV: 'production', FEATURE_TOUR: 'false', API_URL: sandbox.apiUrl, OMR_API_URL: sandbox.omrApiUrl, OMR_SOCKET_URL: sandbox.socketUrl } });
    const app = await serveStatic(dir);
    try {
      const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
      await presetAppearance(page, { tourSeen: true });
      await openSignedIn(page, app.url, USERS.admin, path);
      const grades = 'input[aria-label$=" değerlendirme"]';
      await page.locator(grades).nth(STUDENTS - 1).waitFor();
      const plain = await browser.newPage({ viewport: { width: 1366, height: 768 } });
      const plainInputs = Array.from({ length: STUDENTS }, (_, i) => `<p><input aria-label="${i}"></p>`).join('');
      const results = { page: [] as Typed[], plain: [] as Typed[] };
      for (let round = 0; round < rounds; round += 1) {
        await page.reload();
        await page.locator(grades).nth(STUDENTS - 1).waitFor();
        await plain.setContent(plainInputs);
        const graded = await typeInto(page, grades);
        const typed = await typeInto(plain, 'input');
        results.page.push(graded);
        results.plain.push(typed);
      }
      const median = (runs: Typed[], key: 'ms' | 'scriptMs' | 'taskMs') =>
        runs.map((run) => run[key]).sort((a, b) => a - b)[Math.floor(runs.length / 2)]!;
      const actions = STUDENTS * (GRADE.length + 1);
      const line = (name: string, runs: Typed[]) =>
        `${name.padEnd(30)}${median(runs, 'ms').toFixed(0).padStart(7)} ms  ${(median(runs, 'ms') / actions).toFixed(2).padStart(6)} ms  ` +
        `${median(runs, 'scriptMs').toFixed(0).padStart(7)} ms  ${median(runs, 'taskMs').toFixed(0).padStart(7)} ms`;
      const ratio = (key: 'ms' | 'scriptMs' | 'taskMs') => (median(results.page, key) / median(results.plain, key)).toFixed(2);
      const kept = [...results.page, ...results.plain].every((run) => run.kept);
      return [
        `${STUDENTS} students, "${GRADE}" into each (a click and ${GRADE.length} keys), median of ${rounds} rounds`,
        `${''.padEnd(30)}${'wall'.padStart(10)}  ${'per action'.padStart(9)}  ${'script'.padStart(9)}  ${'main thread'.padStart(9)}`,
        line('60 plain inputs', results.plain),
        line('grading page "Değerlendirme"', results.page),
        `ratio grading page / plain: wall ${ratio('ms')}, main thread ${ratio('taskMs')}`,
        `every typed grade kept: ${kept ? 'yes' : 'NO'}`,
      ].join('\n');
    } finally {
      await app.close();
    }
  } finally {
    await browser.close();
    await sandbox.stop();
  }
}
