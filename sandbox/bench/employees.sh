#!/usr/bin/env bash
# Builds and runs the employees benchmark (Release): the register's search over 2 000 employees against a light
# read, and a rich personnel file's detail reads against an empty file's.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
top=$(cd "$here/.." && pwd)
out="$top/build/sandbox-bench"
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVONA_SANDBOX_BENCH=ON >/dev/null
cmake --build "$out" -j"$(nproc)" --target employees_bench
"$out/employees_bench"
