// ?size=<bytes>&name=<file name>&as=bytes|blob|buffer; the name travels percent-encoded, as the UI sends it.
const params = new URLSearchParams(location.search);
const size = Number(params.get('size') ?? 16);
const bytes = new Uint8Array(size);
for (let i = 0; i < size; i++) bytes[i] = (i * 31 + 7) & 255;
const as = params.get('as') ?? 'bytes';
const payload = as === 'blob' ? new Blob([bytes]) : as === 'buffer' ? bytes.buffer : bytes;
const headers = params.has('name') ? { 'x-file-name': encodeURIComponent(params.get('name')) } : {};

window.addEventListener('load', async () => {
  const started = performance.now();
  const result = await settle(window.__TARVONA_BRIDGE__.invoke('save_file', payload, { headers }));
  probe('save', { ...result, ms: performance.now() - started });
});
