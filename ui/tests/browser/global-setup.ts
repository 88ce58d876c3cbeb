import type { TestProject } from 'vitest/node';
import { buildUi, sandboxAvailable, serveStatic, startSandbox, type SandboxAddresses } from './harness';

declare module 'vitest' {
  export interface ProvidedContext {
    /** The web build, its API addresses pointing at the started sandbox (or the profile's when there is none). */
    appUrl: string;
    /** A web build whose configuration is invalid (API_URL is not an http(s) address). */
    brokenConfigUrl: string;
    /** The running sandbox (with its data folder, for the outbox), or null when its binary is not built. */
    sandbox: (SandboxAddresses & { dataDir: string }) | null;
  }
}

/** One sandbox and one build per run, shared by every browser test file. */
export default async function setup(project: TestProject) {
  const stops: (() => Promise<void>)[] = [];
  const teardown = async () => {
    for (const stop of stops.reverse()) await stop();
  };
  try {
    await start(project, stops);
  } catch (error) {
    await teardown();
    throw error;
  }
  return teardown;
}

async function start(project: TestProject, stops: (() => Promise<void>)[]) {
  let sandbox: (SandboxAddresses & { dataDir: string }) | null = null;
  if (sandboxAvailable()) {
    const started = await startSandbox();
    stops.push(started.stop);
    sandbox = { apiUrl: started.apiUrl, omrApiUrl: started.omrApiUrl, socketUrl: started.socketUrl, dataDir: started.dataDir };
  }
  // The guided tour dims the page after a moment on every fresh profile; tests of the tour build their own UI.
  const settings: Record<string, string> = {
    FEATURE_TOUR: 'false',
    ...(sandbox ? { API_URL: sandbox.apiUrl, OMR_API_URL: sandbox.omrApiUrl, OMR_SOCKET_URL: sandbox.socketUrl } : {}),
  };
  const [appDir, brokenDir] = await Promise.all([
    buildUi({ name: 'browser-app', settings }),
    buildUi({ name: 'browser-broken-config', settings: { API_URL: 'ftp://127.0.0.1/v1' } }),
  ]);
  const [app, broken] = await Promise.all([serveStatic(appDir), serveStatic(brokenDir)]);
  stops.push(app.close, broken.close);

  project.provide('appUrl', app.url);
  project.provide('brokenConfigUrl', broken.url);
  project.provide('sandbox', sandbox);
}
