// The engine's WebAssembly module (build/engine/wasm, built by engine/build.sh).
declare module '@engine-wasm/tarvona-engine.mjs' {
  import type { EngineModule } from './engine';
  const createEngine: (overrides?: { wasmBinary?: ArrayBuffer | Uint8Array }) => Promise<EngineModule>;
  export default createEngine;
}
