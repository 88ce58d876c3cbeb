// The WebAssembly engine: loading it once, and one run's calls across the boundary (copying buffers in and out).

export interface EngineModule {
  HEAP32: Int32Array;
  HEAPF64: Float64Array;
  _malloc(bytes: number): number;
  _free(ptr: number): void;
  _tt_create(ints: number, intCount: number, floats: number, floatCount: number): number;
  _tt_step(handle: number, budget: number, progress: number): number;
  _tt_cancel(handle: number): void;
  _tt_result(handle: number): number;
  _tt_result_ints(handle: number): number;
  _tt_result_int_count(handle: number): number;
  _tt_result_floats(handle: number): number;
  _tt_result_float_count(handle: number): number;
  _tt_destroy(handle: number): void;
}

export class SolverEngineError extends Error {}

let loading: Promise<EngineModule> | null = null;
let loaded: EngineModule | null = null;

/** Loads the engine once (lazily, on the builder screen); `wasmBinary` lets Node tests pass the file's bytes. */
export function loadSolverEngine(overrides?: { wasmBinary?: ArrayBuffer | Uint8Array }): Promise<EngineModule> {
  loading ??= import('@engine-wasm/tarvona-engine.mjs')
    .then((m) => m.default(overrides))
    .then((engine) => (loaded = engine))
    .catch((error: unknown) => {
      loading = null;
      throw new SolverEngineError(`Ders programı çözücüsü yüklenemedi: ${String(error)}`);
    });
  return loading;
}

export function loadedSolverEngine(): EngineModule | null {
  return loaded;
}

const DECODE_ERRORS: Readonly<Record<number, string>> = {
  1: 'başlık geçersiz',
  2: 'sürüm desteklenmiyor',
  3: 'veri eksik',
  4: 'değer aralık dışında',
  5: 'fazla veri',
};

/** One engine run; every method is cheap except `step`. */
export class EngineRun {
  private handle: number;
  private readonly progressPtr: number;

  constructor(
    private readonly engine: EngineModule,
    ints: Int32Array,
    floats: Float64Array,
  ) {
    const ip = this.copyIn(ints, 4);
    const fp = this.copyIn(floats, 8);
    this.handle = engine._tt_create(ip, ints.length, fp, floats.length);
    engine._free(ip);
    engine._free(fp);
    if (this.handle <= 0) {
      throw new SolverEngineError(`Çözücü girdisi okunamadı (${DECODE_ERRORS[-this.handle] ?? this.handle}).`);
    }
    this.progressPtr = engine._malloc(6 * 8);
  }

  private copyIn(data: Int32Array | Float64Array, bytes: 4 | 8): number {
    const ptr = this.engine._malloc(Math.max(8, data.length * bytes));
    if (bytes === 4) this.engine.HEAP32.set(data, ptr / 4);
    else this.engine.HEAPF64.set(data, ptr / 8);
    return ptr;
  }

  /** Runs up to `budget` steps (all when negative); returns [phase, steps, placed, total, softCost, done]. */
  step(budget: number): Float64Array {
    this.engine._tt_step(this.handle, budget, this.progressPtr);
    return this.engine.HEAPF64.slice(this.progressPtr / 8, this.progressPtr / 8 + 6);
  }

  cancel(): void {
    this.engine._tt_cancel(this.handle);
  }

  /** Finishes the run (cancelling it when unfinished), copies the result out and releases the run. */
  finish(): { ints: Int32Array; floats: Float64Array } {
    const e = this.engine;
    e._tt_result(this.handle);
    const ip = e._tt_result_ints(this.handle) / 4;
    const fp = e._tt_result_floats(this.handle) / 8;
    const out = {
      ints: e.HEAP32.slice(ip, ip + e._tt_result_int_count(this.handle)),
      floats: e.HEAPF64.slice(fp, fp + e._tt_result_float_count(this.handle)),
    };
    e._tt_destroy(this.handle);
    e._free(this.progressPtr);
    this.handle = 0;
    return out;
  }
}
