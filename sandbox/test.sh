#!/usr/bin/env bash
# Builds the sandbox with its tests (build/sandbox-test), warnings as errors, and runs them through CTest.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
out="$top/build/sandbox-test"
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVONA_SANDBOX_TESTS=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$out" -j"$("$top/scripts/build-jobs.sh")"
cd "$out"
ctest --output-on-failure -j"$(nproc)"
