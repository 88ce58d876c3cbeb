export { chromiumPath, CHROMIUM_FLAGS, launchChromium } from './chromium';
export { repoDir, testBuildDir, uiDir } from './paths';
export { SANDBOX_BINARY, sandboxAvailable, startSandbox, type Sandbox, type SandboxAddresses } from './sandbox';
export { serveStatic, type StaticServer } from './static-server';
export { buildUi, type UiBuildOptions } from './ui-build';
