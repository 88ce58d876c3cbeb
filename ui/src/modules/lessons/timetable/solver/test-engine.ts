// Loads the built WebAssembly engine for tests; absent until engine/build.sh has run.
import { existsSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import type { EngineModule } from './engine';
import { loadSolverEngine } from './engine';

const wasmFile = fileURLToPath(new URL('../../../../../../build/engine/wasm/tarvona-engine.wasm', import.meta.url));

export const engineBuilt = existsSync(wasmFile);
export const engineMissingNote = `solver tests skipped: ${wasmFile} is missing (run engine/build.sh)`;

export function testEngine(): Promise<EngineModule> {
  return loadSolverEngine({ wasmBinary: readFileSync(wasmFile) });
}
