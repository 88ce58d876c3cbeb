// The mobile scanner, standing in for the phone application against the sandbox: it signs in with its own
// account, reads the panel's QR code from a screenshot (never from the page), undoes the letters' escapes, pairs
// over the event socket and sends filled sheets in batches.
//
//   node sandbox/tools/scanner-standin.mjs --origin http://127.0.0.1:8787 --screenshot qr.png
//     [--email yonetici@demo.tarvona.test --password Demo.Yonetici1] [--sheets 30] [--batch 10]
//     [--mode paired|other-company|drop|unpaired] [--identities 12345678901,...]
//
// Modes: `other-company` signs in to the second branch and scans the code (the service refuses);
// `drop` leaves after the first batch and tries the next; `unpaired` sends sheets without scanning.
// Prints one JSON line: {paired, refusal, sent, refused}.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const uiModules = process.env.TARVONA_UI_NODE_MODULES ?? fileURLToPath(new URL('../../ui/node_modules/', import.meta.url));
const require = createRequire(uiModules.endsWith('/') ? uiModules : `${uiModules}/`);
const { io } = require('socket.io-client');
const jsQR = require('jsqr');
const { PNG } = require('pngjs');

/** The QR code's text in a PNG screenshot. */
export function decodeQr(png) {
  const image = PNG.sync.read(png);
  const found = jsQR(new Uint8ClampedArray(image.data.buffer, image.data.byteOffset, image.data.length), image.width, image.height);
  if (!found) throw new Error('QR kodu görüntüde bulunamadı');
  return found.data;
}

/** As the application reads the text: JSON, then each letter's `\uXXXX` back to the letter, in nested records too. */
export function payloadOf(text) {
  const undo = (value) => {
    if (typeof value === 'string') return value.replace(/\\u([0-9a-f]{4})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
    if (Array.isArray(value)) return value.map(undo);
    if (value && typeof value === 'object') return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, undo(v)]));
    return value;
  };
  return undo(JSON.parse(text));
}

async function call(url, token, init = {}) {
  const response = await fetch(url, { ...init, headers: { ...(init.headers ?? {}), ...(token ? { authorization: `Bearer ${token}` } : {}) } });
  const body = response.headers.get('content-type')?.includes('json') ? await response.json() : await response.arrayBuffer();
  return { status: response.status, body };
}

/** Signs in; `branch` switches the session to that company first. */
export async function signIn(origin, email, password, branch = null) {
  const login = await call(`${origin}/v1/auth/login`, null, {
    method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify({ email, password }),
  });
  if (login.status !== 200) throw new Error(`giriş: ${login.status}`);
  if (branch === null) return { token: login.body.tokens.access.token, companyId: login.body.user.company_id };
  const switched = await call(`${origin}/v1/auth/change/branch`, login.body.tokens.access.token, {
    method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify({ ...login.body.user, company_id: branch }),
  });
  if (switched.status !== 200) throw new Error(`şube: ${switched.status}`);
  return { token: switched.body.tokens.access.token, companyId: branch };
}

export function connect(origin, token) {
  return new Promise((resolve, reject) => {
    const socket = io(origin, { transports: ['websocket'], reconnection: false, auth: { token } });
    const refusals = [];
    socket.on('webQrCodeError', (refusal) => refusals.push(refusal));
    socket.once('connect', () => resolve({ socket, refusals }));
    socket.once('connect_error', reject);
  });
}

/** Filled standard sheets (PNG bytes) drawn by the sandbox, the first ones marked with the given identities. */
export async function sheets(origin, token, count, identities = []) {
  const out = [];
  for (let i = 0; i < count; i++) {
    const identity = identities[i] ? `&identity=${identities[i]}` : '';
    const { status, body } = await call(`${origin}/omr/v1/sandbox/omr/sheet?seed=${i + 1}${identity}`, token);
    if (status !== 200) throw new Error(`optik: ${status}`);
    out.push(Buffer.from(body));
  }
  return out;
}

async function upload(origin, token, companyId, socketId, batch) {
  const form = new FormData();
  form.append('company_id', String(companyId));
  form.append('socket_id', socketId);
  batch.forEach((png, i) => form.append('images', new Blob([png], { type: 'image/png' }), `tarama-${i + 1}.png`));
  return call(`${origin}/omr/v1/omr/scanner/upload`, token, { method: 'POST', body: form });
}

/**
 * Runs one scanner session: `screenshot` is the PNG of the panel's code. Answers {paired, refusal, sent, refused}:
 * the pairing's answer, the sheets the service took and the batches it refused.
 */
export async function runScanner({ origin, screenshot, email, password, sheetCount = 30, batch = 10, mode = 'paired', identities = [] }) {
  const session = await signIn(origin, email, password, mode === 'other-company' ? 2 : null);
  const { socket, refusals } = await connect(origin, session.token);
  const result = { paired: false, refusal: null, sent: 0, refused: 0 };
  try {
    if (mode !== 'unpaired') {
      const answer = await socket.timeout(5000).emitWithAck('webQrCode', payloadOf(decodeQr(screenshot)));
      result.paired = answer?.ok === true;
      result.refusal = answer?.ok === true ? null : (answer?.message ?? refusals[0]?.message ?? 'reddedildi');
    }
    const all = await sheets(origin, session.token, sheetCount, identities);
    for (let at = 0; at < all.length; at += batch) {
      const { status, body } = await upload(origin, session.token, session.companyId, socket.id, all.slice(at, at + batch));
      if (status === 200) result.sent += body.length;
      else result.refused += 1;
      if (mode === 'drop' && at === 0) {
        socket.disconnect();
        await new Promise((r) => setTimeout(r, 200));
      }
    }
  } finally {
    socket.disconnect();
  }
  return result;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, arg, i, all) => (arg.startsWith('--') ? [...pairs, [arg.slice(2), all[i + 1]]] : pairs), []));
  const result = await runScanner({
    origin: args.origin ?? 'http://127.0.0.1:8787',
    screenshot: readFileSync(args.screenshot),
    email: args.email ?? 'yonetici@demo.tarvona.test',
    password: args.password ?? 'Demo.Yonetici1',
    sheetCount: Number(args.sheets ?? 30),
    batch: Number(args.batch ?? 10),
    mode: args.mode ?? 'paired',
    identities: args.identities ? args.identities.split(',') : [],
  });
  console.log(JSON.stringify(result));
}
