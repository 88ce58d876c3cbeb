#!/usr/bin/env bash
# Builds the release shell: build/shell/tarvona, embedding the UI's desktop build.
#   TARVONA_PROFILE=sandbox (default) | release
#   TARVONA_UI_DIST=<folder>   (default ui/dist-desktop)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
profile=${TARVONA_PROFILE:-sandbox}
dist=${TARVONA_UI_DIST:-$top/ui/dist-desktop}
if [ ! -f "$dist/index.html" ]; then
  echo "shell: no UI build at $dist — build the UI first (ui/build.sh; scripts/build.sh builds it before the shell)" >&2
  exit 1
fi
out="$top/build/shell"
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVONA_TESTS=OFF \
  -DTARVONA_PROFILE="$profile" -DTARVONA_UI_DIST="$dist" >/dev/null
cmake --build "$out" -j"$("$top/scripts/build-jobs.sh")"
echo "shell: built $out/tarvona ($profile)"
