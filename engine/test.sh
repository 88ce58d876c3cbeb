#!/usr/bin/env bash
# Builds the engine, runs the native GoogleTest suite through CTest and the
# Node tests that load the WebAssembly module and compare it with native.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
build="$top/build/engine"

"$here/build.sh" >/dev/null
status=0
(cd "$build/native" && ctest --output-on-failure -j"$(nproc)") | tail -n 3 || status=1
ENGINE_BUILD="$build" node --test "$here/tests/" > "$build/node-tests.txt" 2>&1 || status=1
grep -E '^# (tests|pass|fail)' "$build/node-tests.txt" | tr "\n" " " || true; echo
[ "$status" -eq 0 ] || { cat "$build/node-tests.txt"; echo "engine: tests FAILED"; exit 1; }
echo "engine: native and WebAssembly tests passed"
