#!/usr/bin/env bash
# Builds and runs the bubble reader's benchmark (Release): page detection and
# reading of generated sheets against decoding them alone, and region
# detection per block. Usage: bench/omr.sh [sheets, default 200]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
top=$(cd "$here/.." && pwd)
out="$top/build/sandbox-bench"
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVONA_SANDBOX_BENCH=ON >/dev/null
cmake --build "$out" -j"$("$top/scripts/build-jobs.sh")" --target omr_bench
"$out/omr_bench" "${1:-200}"
