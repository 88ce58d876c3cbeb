#!/usr/bin/env bash
# Builds and runs the file-manager benchmark (Release): a student's folder of 2 000 entries listed and searched
# against a light read.
# Usage: bench/file-manager.sh [entries]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
top=$(cd "$here/.." && pwd)
out="$top/build/sandbox-bench"
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVONA_SANDBOX_BENCH=ON >/dev/null
cmake --build "$out" -j"$(nproc)" --target file_manager_bench
"$out/file_manager_bench" "${1:-2000}"
