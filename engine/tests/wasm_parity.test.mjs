// The panel's WebAssembly module, loaded from Node exactly as built for the
// browser, must give the native build's result bit for bit.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const build = process.env.ENGINE_BUILD;
const cli = join(build, 'native', 'tarvona-engine-cli');
const { default: createEngine } = await import(join(build, 'wasm', 'tarvona-engine.mjs'));
const engine = await createEngine({ wasmBinary: readFileSync(join(build, 'wasm', 'tarvona-engine.wasm')) });

function copyIn(array, heap, bytes) {
  const ptr = engine._malloc(Math.max(array.length * bytes, 8));
  engine[heap].set(array, ptr / bytes);
  return ptr;
}

function solveInWasm(instance, slice) {
  const ip = copyIn(Int32Array.from(instance.ints), 'HEAP32', 4);
  const fp = copyIn(Float64Array.from(instance.floats), 'HEAPF64', 8);
  const handle = engine._tt_create(ip, instance.ints.length, fp, instance.floats.length);
  engine._free(ip);
  engine._free(fp);
  if (handle < 0) return { error: -handle };
  const progress = engine._malloc(48);
  while (engine.HEAPF64[progress / 8 + 5] !== 1) engine._tt_step(handle, slice, progress);
  engine._free(progress);
  engine._tt_result(handle);
  const ints = Array.from(engine.HEAP32.subarray(engine._tt_result_ints(handle) / 4,
    engine._tt_result_ints(handle) / 4 + engine._tt_result_int_count(handle)));
  const floats = Array.from(engine.HEAPF64.subarray(engine._tt_result_floats(handle) / 8,
    engine._tt_result_floats(handle) / 8 + engine._tt_result_float_count(handle)));
  engine._tt_destroy(handle);
  return { ints, floats };
}

const scratch = mkdtempSync(join(tmpdir(), 'tarvona-engine-'));
process.on('exit', () => rmSync(scratch, { recursive: true, force: true }));

const cases = [];
for (const size of ['small', 'medium']) for (let seed = 1; seed <= 6; seed++) cases.push({ size, seed });
// hot and cut short: reheats, uphill moves taken and the best state put back at the end
for (let seed = 1; seed <= 3; seed++) cases.push({ size: 'medium', seed, hot: true });

for (const { size, seed, hot } of cases) {
  test(`${size} instance ${seed}${hot ? ', hot search' : ''}: native and WebAssembly give the same grids, counts and score`, () => {
    const file = join(scratch, `${size}-${seed}${hot ? '-hot' : ''}.json`);
    const instance = JSON.parse(execFileSync(cli, ['gen', String(seed), size]));
    if (hot) {
      instance.ints[10] = 20000; // maxImproveSteps
      instance.ints[11] = 1; // improveStagnation: stop as soon as the accepting steps end
      instance.floats[8] = 400; // temperature
    }
    writeFileSync(file, JSON.stringify(instance));
    const native = JSON.parse(execFileSync(cli, ['solve', file, '--slice', '2000'], { maxBuffer: 1 << 26 }));
    const wasm = solveInWasm(instance, 333);
    assert.deepEqual(wasm.ints, native.ints);
    assert.deepEqual(wasm.floats, native.floats);
  });
}

test('a damaged instance is refused with its status, not a crash', () => {
  const instance = JSON.parse(execFileSync(cli, ['gen', '1', 'small']));
  assert.deepEqual(solveInWasm({ ...instance, ints: instance.ints.slice(0, -2) }, 10), { error: 3 });
  assert.deepEqual(solveInWasm({ ...instance, ints: [1, 2, 3] }, 10), { error: 1 });
});
