#!/usr/bin/env bash
# Builds and runs the written-exams benchmark (Release): the exam list over 10 000 exams and the evaluation list
# of a 500-student exam against a light read.
# Usage: bench/exam-general.sh [exams] [students]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
top=$(cd "$here/.." && pwd)
out="$top/build/sandbox-bench"
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVONA_SANDBOX_BENCH=ON >/dev/null
cmake --build "$out" -j"$(nproc)" --target exam_general_bench
"$out/exam_general_bench" "${1:-10000}" "${2:-500}"
