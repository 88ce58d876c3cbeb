#!/usr/bin/env bash
# Builds build/sandbox/tarvona-sandbox, the site-document filter and the answer-sheet generator (Release).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
out="$top/build/sandbox"
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVONA_SANDBOX_TESTS=OFF >/dev/null
cmake --build "$out" -j"$("$top/scripts/build-jobs.sh")" --target tarvona-sandbox site-document-check tarvona-sheetgen
