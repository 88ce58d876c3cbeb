#!/usr/bin/env bash
# Builds the shell's test configuration (fixture pages embedded, test binary with
# its seams; warnings as errors) into build/shell-test and runs the unit and end-to-end tests; the
# latter under a private X server and session bus that are torn down at the end.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
out="$top/build/shell-test"

cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVONA_TESTS=ON \
  -DTARVONA_PROFILE=release -DTARVONA_UI_DIST="$here/tests/e2e/pages" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null || exit 1
cmake --build "$out" -j"$("$top/scripts/build-jobs.sh")" || exit 1

source "$here/tests/xvfb.sh"
start_xvfb || exit 1
trap stop_xvfb EXIT

# One session bus for the run; ctest inside it. Tests run one at a time: they
# share the X server's clipboard and focus.
NO_AT_BRIDGE=1 dbus-run-session -- ctest --test-dir "$out" --output-on-failure --timeout 180
