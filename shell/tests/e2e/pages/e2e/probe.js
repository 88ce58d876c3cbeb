// Reports to the end-to-end test through the test binary's probe channel.
window.probe = (name, data = {}) =>
  window.webkit.messageHandlers.tarvonaProbe.postMessage(JSON.stringify({ probe: name, ...data }));
window.settle = (promise) =>
  promise.then((value) => ({ ok: true, value }), (reason) => ({
    ok: false, reason: typeof reason === 'string' ? reason : String(reason?.message ?? reason), type: typeof reason,
  }));
