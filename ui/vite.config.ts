import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import tailwindcss from '@tailwindcss/vite';
import react from '@vitejs/plugin-react';
import { defineConfig, loadEnv, type Plugin } from 'vite';

/** Build keys of the runtime configuration; everything else in the environment stays out of the bundle. */
export const SETTING_KEYS = [
  'API_URL', 'OMR_API_URL', 'OMR_SOCKET_URL', 'APP_ENV', 'APP_VERSION', 'ROUTER_MODE',
  'FEATURE_WEB_PUSH', 'FEATURE_GOOGLE_SIGN_IN', 'FEATURE_SUPPORT_CHAT', 'FEATURE_TOUR', 'FEATURE_URL_AUTO_LOGIN',
  'FEATURE_DEV_KIT', 'UNREADS_POLL_MS', 'PUBLIC_SITE_URL', 'PARENT_PORTAL_URL', 'HELP_VIDEOS_URL', 'STREAM_API_KEY',
  'DEMO_EMAIL', 'DEMO_PASSWORD', 'SUPPORT_WHATSAPP', 'SUPPORT_WHATSAPP_DISPLAY', 'SUPPORT_EMAIL',
] as const;

const uiDir = fileURLToPath(new URL('.', import.meta.url));
const repoDir = fileURLToPath(new URL('..', import.meta.url));
const envDir = `${uiDir}env`;

export const aliases = {
  '@': `${uiDir}src`,
  '@engine-wasm': `${repoDir}build/engine/wasm`,
};

/**
 * Settings of one build: the version from the root `VERSION` file, `.env`, then the profile's file, then the target's file, then variables of the build's
 * own environment with the same names.
 */
function buildSettings(profile: string, target: string) {
  // The panel's one version, shared with the shell's build.
  const picked: Record<string, string> = { APP_VERSION: `v${readFileSync(`${repoDir}VERSION`, 'utf8').trim()}` };
  for (const layer of [loadEnv(profile, envDir, ''), loadEnv(target, envDir, '')]) {
    for (const key of SETTING_KEYS) if (layer[key] !== undefined) picked[key] = layer[key];
  }
  const files = ['.env', `.env.${profile}`, `.env.${target}`]
    .filter((name) => existsSync(`${envDir}/${name}`))
    .map((name) => `ui/env/${name}`);
  return { picked, files };
}

function sourceRevision(): string {
  try {
    return execFileSync('git', ['rev-parse', 'HEAD'], { cwd: repoDir, encoding: 'utf8' }).trim();
  } catch {
    return 'unknown';
  }
}

/** Writes /build-info.json next to the bundle; the UI itself never reads it. */
function buildInfo(): Plugin {
  return {
    name: 'tarvona-build-info',
    apply: 'build',
    generateBundle() {
      const info = { sha: sourceRevision(), mode: 'production', builtAt: new Date().toISOString() };
      this.emitFile({ type: 'asset', fileName: 'build-info.json', source: `${JSON.stringify(info, null, 2)}\n` });
    },
  };
}

export default defineConfig(({ mode }) => {
  const profile = mode === 'release' ? 'release' : 'sandbox';
  const target = process.env.TARVONA_TARGET === 'desktop' ? 'desktop' : 'web';
  const { picked, files } = buildSettings(profile, target);
  return {
    plugins: [react(), tailwindcss(), buildInfo()],
    resolve: { alias: aliases },
    envDir,
    define: {
      __TARVONA_ENV__: JSON.stringify(picked),
      __TARVONA_ENV_FILES__: JSON.stringify(files),
    },
    build: {
      outDir: target === 'desktop' ? 'dist-desktop' : 'dist',
      emptyOutDir: true,
      target: 'es2022',
      // The desktop policy allows only 'self' scripts; keep every chunk a file.
      assetsInlineLimit: 0,
      // .vite/manifest.json: which chunks a screen needs (read by scripts/bundle-size.mjs).
      manifest: true,
      // Measured: the lazily loaded spreadsheet libraries come whole (exceljs 905 KiB, the reader worker 782 KiB),
      // so does the PDF writer with its fonts (1.8 MiB), and the entry is 516 KiB; what the first screen costs is
      // budgeted in Brotli by scripts/bundle-size.mjs, what each library adds by scripts/library-cost.mjs.
      chunkSizeWarningLimit: 1900,
    },
    server: { host: '127.0.0.1' },
    preview: { host: '127.0.0.1' },
  };
});
