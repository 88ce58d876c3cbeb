#!/usr/bin/env bash
# Builds and runs the users benchmark (Release): the user list with an e-mail filter over 1 000 users against a
# light read.
# Usage: bench/users.sh [users]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
top=$(cd "$here/.." && pwd)
out="$top/build/sandbox-bench"
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVONA_SANDBOX_BENCH=ON >/dev/null
cmake --build "$out" -j"$(nproc)" --target users_bench
"$out/users_bench" "${1:-1000}"
