#!/usr/bin/env bash
# Benchmark of the timetable solver (prints figures, asserts nothing). Options go to the driver:
#   --sizes S,M,L,XL  --variants loose,tight,infeasible  --seeds 1-10  --ref-steps 100000
#   --improve-steps N (instead of the default improve budget)
#   --baseline DIR (another engine build, its native/ and wasm/, run beside this one for ratios)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
out="$top/build/engine"
[ -f "$out/wasm/tarvona-engine.wasm" ] && [ -x "$out/native/tarvona-engine-cli" ] || "$top/engine/build.sh" >/dev/null
mkdir -p "$out/bench"
"$top/ui/node_modules/.bin/rolldown" "$here/bench.ts" --file "$out/bench/bench.mjs" --platform node --format esm \
  --external '@engine-wasm/tarvona-engine.mjs' >/dev/null
ENGINE_BUILD="$out" BENCH_GENERATOR="${BENCH_GENERATOR:-$top/../shared/bench/timetable/gen.py}" node "$out/bench/bench.mjs" "$@"
