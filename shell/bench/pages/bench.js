// Benchmark page. Reports the moment of its first paint (wall clock, ms since
// the epoch); with ?figures inside the shell it also times asset serving, the
// bridge round trip and save_file.
const probe = (name, data = {}) =>
  window.webkit.messageHandlers.tarvonaProbe.postMessage(JSON.stringify({ probe: name, ...data }));

function reportFirstPaint() {
  let sent = false;
  const send = (epochMs, how) => {
    if (sent) return;
    sent = true;
    probe('paint', { epochMs, how });
  };
  try {
    new PerformanceObserver((list) => {
      const fcp = list.getEntries().find((e) => e.name === 'first-contentful-paint');
      if (fcp) send(performance.timeOrigin + fcp.startTime, 'first-contentful-paint');
    }).observe({ type: 'paint', buffered: true });
  } catch (e) { /* no paint timing: the frame fallback below */ }
  // Fallback: the frame after the first rendered one.
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => send(Date.now(), 'frames'), 1000)));
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function figures() {
  const bridge = window.__TARVONA_BRIDGE__;
  const paths = await (await fetch('/assets.json')).json();
  const rounds = [];
  for (let round = 0; round < 3; round++) {
    const t = performance.now();
    let bytes = 0;
    for (const p of paths) bytes += (await (await fetch(p)).arrayBuffer()).byteLength;
    rounds.push({ ms: performance.now() - t, bytes });
  }
  const parallel = [];
  for (let round = 0; round < 3; round++) {
    const t = performance.now();
    await Promise.all(paths.map(async (p) => (await fetch(p)).arrayBuffer()));
    parallel.push(performance.now() - t);
  }
  // The page clock is coarse (1 ms): time whole batches.
  const batch = async (n, call) => {
    const t = performance.now();
    for (let i = 0; i < n; i++) await call(i);
    return (performance.now() - t) / n;
  };
  const roundTripMs = await batch(1000, () => bridge.invoke('bench_ping', {}).catch(() => {}));
  const copyTextMs = await batch(200, (i) => bridge.invoke('copy_text', { text: 'ölçüm ' + i }));
  const size = 10 * 1024 * 1024;
  const data = new Uint8Array(size);
  for (let i = 0; i < size; i++) data[i] = (i * 31 + 7) & 255;
  const saves = [];
  for (let i = 0; i < 7; i++) {
    const t = performance.now();
    const written = await bridge.invoke('save_file', data, { headers: { 'x-file-name': 'olcum.bin' } });
    if (written !== true) throw new Error('save_file answered ' + written);
    saves.push(performance.now() - t);
  }
  probe('figures', {
    assets: paths.length,
    assetBytes: rounds[0].bytes,
    serveAllMs: median(rounds.map((r) => r.ms)),
    serveAllParallelMs: median(parallel),
    roundTripMs,
    copyTextMs,
    save10MbMs: median(saves),
    save10MbMinMs: Math.min(...saves),
  });
}

reportFirstPaint();
if (location.search.includes('figures')) {
  window.addEventListener('load', () => figures().catch((e) => probe('figures', { error: String(e) })));
}
