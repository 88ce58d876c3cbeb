#!/usr/bin/env bash
# Builds the panel against the sandbox, starts the sandbox with the demo institution and opens the window.
# The shell runs from a copy of its bundle in .data/app/tarvona, so that trying the demo update ("Güncelle")
# replaces that copy, never the build folder; every run starts from the freshly built one again.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export TARVONA_PROFILE=sandbox
start=$(date +%s%N)
"$top/scripts/build.sh"

shell="$top/build/shell"
app="$top/.data/app/tarvona"
rm -rf "$app" && mkdir -p "$app"
cp -a "$shell/tarvona" "$shell/tarvona-update-install" "$shell/web-extensions" "$app/"

data="$top/.data/sandbox"
mkdir -p "$data/releases"
cp "$shell"/demo-update/feed/* "$data/releases/"
"$top/build/sandbox/tarvona-sandbox" --data "$data" --port 8787 --tls-port 8788 --seed demo &
sandbox_pid=$!
trap 'kill "$sandbox_pid" 2>/dev/null; wait 2>/dev/null' EXIT
# The window's first requests go to the sandbox: wait until it listens (or has died).
for _ in $(seq 200); do
  (exec 3<>/dev/tcp/127.0.0.1/8788) 2>/dev/null && break
  kill -0 "$sandbox_pid" 2>/dev/null || { echo "run: the sandbox did not start" >&2; exit 1; }
  sleep 0.05
done
echo "run: built and sandbox up in $(( ($(date +%s%N) - start) / 1000000 )) ms; opening the window"
"$app/tarvona"
