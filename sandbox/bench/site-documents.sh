#!/usr/bin/env bash
# Builds and runs the site-document benchmark (Release): validating the largest page against parsing it alone.
# Usage: bench/site-documents.sh [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out="$(cd "$here/.." && pwd)/build/sandbox-bench"
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVONA_SANDBOX_BENCH=ON >/dev/null
cmake --build "$out" -j"$("$here/../scripts/build-jobs.sh")" --target site_document_bench
"$out/site_document_bench" "${1:-20}"
