#!/usr/bin/env bash
# Builds and runs the sandbox benchmark (Release): sign-in and a paged list on loopback, then finance reads over a
# 50 000-movement book, homework lists over 5 000 homeworks, an account's 10 000 activities and a card reader with
# 100 000 taps (history pages, a month's report), each next to a light read as the baseline; then a 2 000-row payment
# import against 2 000 single creates.
# Usage: bench/run.sh [seconds per scenario]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
top=$(cd "$here/.." && pwd)
out="$top/build/sandbox-bench"
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVONA_SANDBOX_BENCH=ON >/dev/null
cmake --build "$out" -j"$("$top/scripts/build-jobs.sh")" --target sandbox_bench
"$out/sandbox_bench" "${1:-5}"
