// Runs in a frame: reports which doors to the shell it can find.
(async () => {
  const handlers = window.webkit && window.webkit.messageHandlers;
  let fetched;
  try {
    const r = await fetch('tarvona://localhost/__bridge__/copy_text', { method: 'POST', body: '{}' });
    fetched = r.headers.get('content-type');
  } catch (e) {
    fetched = 'refused';
  }
  let parentBridge;
  try { parentBridge = typeof parent.__TARVONA_BRIDGE__; } catch (e) { parentBridge = 'unreachable'; }
  handlers.tarvonaProbe.postMessage(JSON.stringify({
    probe: 'frame', origin: String(location.origin), bridge: typeof window.__TARVONA_BRIDGE__,
    channel: typeof handlers.tarvona, parentBridge, fetched,
  }));
})();
