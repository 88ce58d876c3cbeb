#!/usr/bin/env bash
# Builds the panel UI: the desktop build (hash routing, desktop values) to ui/dist-desktop/, the web build to
# ui/dist/. TARVONA_PROFILE=sandbox (default) points both at the local sandbox, release at the real services.
set -euo pipefail
ui=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$ui")
profile=${TARVONA_PROFILE:-sandbox}
case "$profile" in
  sandbox | release) ;;
  *) echo "ui/build.sh: TARVONA_PROFILE must be 'sandbox' or 'release', not '$profile'" >&2; exit 2 ;;
esac

# The timetable solver's WebAssembly is imported through @engine-wasm; build it first when missing.
if [ ! -f "$top/build/engine/wasm/tarvona-engine.wasm" ]; then
  bash "$top/engine/build.sh"
fi

cd "$ui"
[ -x node_modules/.bin/vite ] || npm ci --no-audit --no-fund
for target in desktop web; do
  start=$SECONDS
  echo "ui: $target build ($profile)"
  TARVONA_TARGET=$target node_modules/.bin/vite build --mode "$profile" --logLevel warn
  echo "ui: $target build done in $((SECONDS - start)) s"
done
