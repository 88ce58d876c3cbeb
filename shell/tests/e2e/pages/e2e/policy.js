const violations = [];
document.addEventListener('securitypolicyviolation', (e) => violations.push(e.violatedDirective));
let evalRuns = false;
try { eval('1'); evalRuns = true; } catch (e) { /* refused by the policy */ }

async function headersOf(path) {
  const r = await fetch(path);
  return { status: r.status, type: r.headers.get('content-type'), policy: r.headers.get('content-security-policy') };
}

window.addEventListener('load', async () => {
  probe('policy', {
    unhashedInline: window.unhashedInline === true,
    hashedInline: window.hashedInline === true,
    evalRuns,
    inlineStyle: getComputedStyle(document.getElementById('styled')).color,
    page: await headersOf('/finance/payments'),
    script: await headersOf('/e2e/policy.js'),
    wasm: await headersOf('/e2e/empty.wasm'),
    violations,
  });
});
