#!/usr/bin/env bash
# Builds the panel against the sandbox, starts the sandbox with the demo institution and opens the window.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export TARVONA_PROFILE=sandbox
"$top/scripts/build.sh"

sandbox_pid=
sandbox="$top/build/sandbox/tarvona-sandbox"
if [ -x "$sandbox" ]; then
  data="$top/.data/sandbox"
  mkdir -p "$data"
  "$sandbox" --data "$data" --port 8787 --seed demo &
  sandbox_pid=$!
  trap '[ -n "$sandbox_pid" ] && kill "$sandbox_pid" 2>/dev/null; wait 2>/dev/null' EXIT
  sleep 1
fi
"$top/build/shell/tarvona"
