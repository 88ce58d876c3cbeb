// Entry script of the fixture: reports whether the bridge was there before it ran.
window.webkit?.messageHandlers?.tarvonaProbe?.postMessage(JSON.stringify({
  probe: 'entry', bridge: typeof window.__TARVONA_BRIDGE__?.invoke === 'function',
}));
