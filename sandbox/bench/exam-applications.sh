#!/usr/bin/env bash
# Builds and runs the exam-applications benchmark (Release): a 2 000-row student import against 2 000 single
# definite registrations, and the applications list with a name filter over 20 000 rows against a light read.
# Usage: bench/exam-applications.sh [rows]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
top=$(cd "$here/.." && pwd)
out="$top/build/sandbox-bench"
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVONA_SANDBOX_BENCH=ON >/dev/null
cmake --build "$out" -j"$("$top/scripts/build-jobs.sh")" --target exam_applications_bench
"$out/exam_applications_bench" "${1:-2000}"
