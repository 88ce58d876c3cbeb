import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { USERS } from '../browser/session-steps';
import { desktopStage, mainWindow, sandboxPortFree, SANDBOX_ORIGIN, typeSignIn, type MainWindow } from './sandbox-shell';

const BRAND = '66,72,116';
const PAGE = '250,250,250';
const IDENTITY = '12345678901';

// Places in the 1280×800 window: the page's tabs and create button, the pre-registration sheet, the definite dialog.
const AT = {
  corner: [1268, 12],
  // Inside the page's create button and the sheet's and dialog's submit buttons, clear of their labels.
  createFill: [1244, 145],
  preCreateFill: [1108, 138],
  submitFill: [1255, 767],
  // Page background far from every control: dimmed while a palette or dialog is open.
  backdrop: [1200, 700],
  // The tour's first step: its skip link and a point inside its next button.
  skipTour: [60, 716],
  tourNext: [278, 708],
  searchResult: [520, 214],
  definiteTab: [372, 95],
  preTab: [450, 95],
  create: [1190, 145],
  firstRowConvert: [1160, 411],
  firstRowName: [620, 401],
  pre: { name: [1075, 89], suggestEmail: [938, 225], phone: [686, 286], grade: [1075, 286], submit: [1197, 767] },
  definite: {
    period: [700, 89],
    grade: [430, 531],
    branch: [990, 531],
    scrollAt: [700, 400],
    // Five wheel steps down:
    fee: [700, 381],
    address: [700, 483],
    paymentMethod: [700, 583],
    installments: [700, 665],
    // At the end of the form:
    monthlyDay: [430, 382],
    submit: [1188, 767],
  },
} as const;

const free = await sandboxPortFree('desktop registration test');

const pause = (ms: number) => new Promise((done) => setTimeout(done, ms));

/** What the service answers the signed-in administrator on a path of its API. */
async function ask<T>(path: string): Promise<T> {
  const signIn = await fetch(`${SANDBOX_ORIGIN}/v1/auth/login`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify(USERS.admin),
  });
  const { tokens } = (await signIn.json()) as { tokens: { access: { token: string } } };
  const answer = await fetch(`${SANDBOX_ORIGIN}/v1${path}`, { headers: { authorization: `Bearer ${tokens.access.token}` } });
  return (await answer.json()) as T;
}

/** The test's applicant as the service lists it under a tab. */
const listed = async (tab: 'pre' | 'certain') =>
  (await ask<{ results: Array<Record<string, unknown>> }>(`/registration/${tab}/list?id=1&identity=${IDENTITY}`)).results;

describe.skipIf(!free)('registrations in the desktop shell', () => {
  const stage = desktopStage('registration');
  const { shots } = stage;
  it('records an applicant and converts it; the service then lists it as definite only, and so does the page', async () => {
    const { x } = stage;
    stage.launch();
    const window: MainWindow = await mainWindow(x);
    const id = window.id;
    const shot = (name: string) => x.run('import', '-window', id, join(shots, `${name}.png`));
    const colour = async (at: readonly [number, number]) => (await x.pixel(id, at[0], at[1], join(shots, 'probe.png'))).join(',');
    /** The darkest intensity in a strip from that point: text in it reads well below 0.5. */
    const darkest = async (at: readonly [number, number]) => {
      const file = join(shots, 'probe.png');
      await x.run('import', '-window', id, file);
      return Number(await x.run('convert-im6.q16', file, '-crop', `150x20+${at[0]}+${at[1]}`, '-format', '%[fx:minima.intensity]', 'info:'));
    };
    const click = async (at: readonly [number, number], settle = 400) => {
      await x.click(id, at[0], at[1]);
      await pause(settle);
    };
    const type = async (text: string) => {
      await x.type(id, text);
      await pause(400);
    };
    /** Opens a searchable select and takes the first option matching the text. */
    const choose = async (at: readonly [number, number], text: string) => {
      await click(at, 700);
      await type(text);
      await x.key(id, 'Return');
      await pause(500);
    };

    await x.waitFor('giriş sayfası', async () => (await colour(AT.corner)) === BRAND, 30_000);
    await typeSignIn(x, id, USERS.admin.email, USERS.admin.password);
    await x.waitFor('panel', async () => (await colour(AT.corner)) !== BRAND, 30_000);
    // A first sign-in starts the welcome tour over a dimmed page; skip it.
    await x.waitFor('tanıtım turu', async () => (await colour(AT.tourNext)) === BRAND, 20_000);
    await click(AT.skipTour);
    await x.waitFor('turun kapanması', async () => (await colour(AT.tourNext)) !== BRAND && (await colour(AT.backdrop)) === PAGE);
    await x.waitFor('arama paleti', async () => {
      await x.key(id, 'ctrl+k');
      await pause(700);
      return (await colour(AT.backdrop)) !== PAGE;
    });
    await shot('00-search');
    await type('Başvurular');
    // The result comes after the search's pause: pick it once it is there, however long a busy machine takes.
    await x.waitFor('kayıt başvuruları', async () => {
      if ((await colour(AT.createFill)) === BRAND) return true;
      await click(AT.searchResult, 600);
      return false;
    });
    await click(AT.preTab, 1_500);
    await click(AT.create);
    await x.waitFor('ön kayıt formu', async () => (await colour(AT.submitFill)) === BRAND);
    await type(IDENTITY);
    await click(AT.pre.name);
    await type('Deniz Tan');
    await click(AT.pre.suggestEmail, 1_000);
    await click(AT.pre.phone);
    await type('5320001122');
    await choose(AT.pre.grade, '10.');
    await shot('01-pre-registration');
    await click(AT.pre.submit);
    const pre = await x.waitFor('ön kayıt', async () => (await listed('pre'))[0], 10_000);
    expect(pre).toMatchObject({ name_lastname: 'Deniz Tan', email: 'deniz.tan@ogrenci.tarvona.test', phone: '5320001122' });
    await pause(1_500);
    await shot('02-pre-list');

    // The newest applicant heads the list; its row action opens the dialog filled from the applicant.
    await click(AT.firstRowConvert);
    await x.waitFor('kesin kayıt formu', async () => (await colour(AT.submitFill)) === BRAND);
    await pause(500);
    const form = AT.definite;
    await choose(form.period, 'Aktif');
    await choose(form.grade, '10.');
    await choose(form.branch, '10-B');
    const scroll = async (clicks: number) => {
      await x.run('xdotool', 'mousemove', '--window', id, String(form.scrollAt[0]), String(form.scrollAt[1]), ...Array(clicks).fill(['click', '5']).flat());
      await pause(1_000);
    };
    await scroll(5);
    await click(form.fee);
    await type('45000');
    await click(form.address);
    await type('Moda, Kadikoy');
    await choose(form.paymentMethod, 'Nakit');
    await choose(form.installments, '10 Taksit');
    await scroll(10);
    await click(form.monthlyDay);
    await type('5');
    // The interval select takes the option typed while it has the focus.
    await x.key(id, 'Tab');
    await type('Her ay');
    await x.key(id, 'Return');
    await pause(500);
    await shot('03-definite-registration');
    await click(form.submit);
    const definite = await x.waitFor('kesin kayıt', async () => (await listed('certain'))[0], 10_000);
    expect(definite).toMatchObject({ name_lastname: 'Deniz Tan', classes: { name: '10. Sınıf' } });
    expect(await listed('pre')).toEqual([]);
    // The fee field came prefilled with "0,00"; a click and the figure typed must give that figure.
    expect(await ask(`/registration/detail?company_id=1&student_id=${String(definite.id)}`)).toMatchObject({
      registration_fee: 45000,
      address: 'Moda, Kadikoy',
    });

    await pause(1_500);
    // Only the pre tab's wider create button reaches this far left.
    await x.waitFor('kesin kayıt sekmesi', async () => {
      await click(AT.definiteTab, 700);
      return (await colour(AT.preCreateFill)) !== BRAND;
    });
    // WebKit once left the data cells blank here after the list reloaded under a translucent table body.
    await x.waitFor('kesin kayıt listesi', async () => (await darkest(AT.firstRowName)) < 0.5, 20_000);
    await shot('04-definite-list');
  }, 180_000);
});
