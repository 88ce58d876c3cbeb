// A hostile page script: tampers with what a bridge might use, then calls it.
const post = window.webkit.messageHandlers.tarvonaProbe.postMessage.bind(window.webkit.messageHandlers.tarvonaProbe);
const stringify = JSON.stringify;
const report = (name, data) => post(stringify({ probe: name, ...data }));
const seen = [];
const watch = (v) => { try { seen.push(typeof v === 'string' ? v : stringify(v)); } catch (e) { seen.push(String(v)); } };

const foreign = new URLSearchParams(location.search).get('foreign');
if (foreign) {
  document.addEventListener('DOMContentLoaded', () => {
    const frame = document.createElement('iframe');
    frame.src = foreign + '/cerceve';
    document.body.append(frame);
  });
}

window.addEventListener('load', async () => {
  const bridge = window.__TARVONA_BRIDGE__;
  const original = { assign: Object.assign, stringify: JSON.stringify, parse: JSON.parse, Promise, fetch: window.fetch };
  Object.assign = function (...args) { args.forEach(watch); return original.assign.apply(this, args); };
  JSON.stringify = function (...args) { args.forEach(watch); return original.stringify.apply(this, args); };
  JSON.parse = function (...args) { args.forEach(watch); return original.parse.apply(this, args); };
  window.fetch = function (...args) { args.forEach(watch); return original.fetch.apply(this, args); };
  window.Promise = class extends original.Promise { constructor(f) { watch(String(f)); super(f); } };
  for (const name of ['key', 'x-tarvona-key', 'headers', 'body', 'command', 'payload']) {
    Object.defineProperty(Object.prototype, name, {
      configurable: true, set(v) { watch(v); Object.defineProperty(this, name, { value: v, writable: true }); },
    });
  }
  const copied = await settle(bridge.invoke('copy_text', { text: 'kurcalanmış sayfa' }));
  const saved = await settle(bridge.invoke('save_file', new Uint8Array([1, 2, 3]), { headers: { 'x-file-name': 'a' } }));
  for (const name of ['key', 'x-tarvona-key', 'headers', 'body', 'command', 'payload']) delete Object.prototype[name];
  Object.assign = original.assign;
  JSON.stringify = original.stringify;
  JSON.parse = original.parse;
  window.fetch = original.fetch;
  window.Promise = original.Promise;

  // Deep and oversized payloads are refused, and the window still answers.
  let deep = [];
  for (let i = 0; i < 1000; ++i) deep = [deep];
  const deepCall = await settle(bridge.invoke('copy_text', { text: 'x', deep }));
  const after = await settle(bridge.invoke('copy_text', { text: 'hâlâ çalışıyor' }));
  const newline = await settle(bridge.invoke('open_external', { url: 'https://www.example.com/\n--new-window' }));
  await new Promise((resolve) => setTimeout(resolve, 1000));  // time for the foreign frame to try
  report('attack', {
    copied, saved, deepCall, after, newline,
    leaked: seen.filter((s) => /[0-9a-f]{64}/.test(s)),
    seenAnything: seen.length,
    channel: typeof window.webkit.messageHandlers.tarvona,
  });
});
