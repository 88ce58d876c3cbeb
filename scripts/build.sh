#!/usr/bin/env bash
# Builds every part in dependency order: engine (WebAssembly) -> ui -> shell; sandbox on its own.
# TARVONA_PROFILE=sandbox (default) points the panel at the local sandbox; release at the real services.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export TARVONA_PROFILE=${TARVONA_PROFILE:-sandbox}
for part in sandbox engine ui shell; do
  script="$top/$part/build.sh"
  [ -f "$script" ] || continue
  echo "=== build $part ($TARVONA_PROFILE)"
  bash "$script"
done
