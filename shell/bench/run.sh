#!/usr/bin/env bash
# Benchmark of the shell against a bare WebKitGTK window, on a page folder shaped
# like the UI build (437 files: 336 scripts, 9 style sheets, 24 fonts, 28 SVG,
# 29 WebP, 7 PNG, 1 icon, 1 HTML, 2 JSON). Prints figures; asserts nothing.
#   shell/bench/run.sh [runs]      (default 5 runs of each window)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
shell=$(cd "$here/.." && pwd)
top=$(cd "$shell/.." && pwd)
out="$top/build/shell-bench"
pages="$out/pages"

rm -rf "$pages"
mkdir -p "$pages/assets" "$pages/media/app" "$pages/media/illustrations"
cp "$here/pages/"* "$pages/"
# Script-like text that compresses about as well as a bundle does.
for i in $(seq 400); do
  echo "export function f$i(a,b){const v=a?.[\"k$((i % 37))\"]??b;return v===void 0?null:{id:$i,value:v,label:\"Ödeme $i\"};}"
done > "$out/source.js"
size_of() { echo $(( ($1 * 7919) % $2 + $3 )); }
for i in $(seq 335); do head -c "$(size_of "$i" 60000 2000)" "$out/source.js" > "$pages/assets/chunk-$i-$((i * 7919 % 100000)).js"; done
for i in $(seq 8); do head -c "$(size_of "$i" 20000 1000)" "$out/source.js" | tr '(){}' '    ' > "$pages/assets/style-$i.css"; done
for i in $(seq 24); do head -c "$(size_of "$i" 30000 10000)" /dev/urandom > "$pages/assets/font-$i.woff2"; done
for i in $(seq 28); do printf '<svg xmlns="http://www.w3.org/2000/svg"><rect width="%d" height="10"/></svg>\n' "$i" > "$pages/media/app/icon-$i.svg"; done
for i in $(seq 29); do head -c "$(size_of "$i" 80000 5000)" /dev/urandom > "$pages/media/illustrations/art-$i.webp"; done
for i in $(seq 7); do head -c "$(size_of "$i" 20000 1000)" /dev/urandom > "$pages/media/app/logo-$i.png"; done
head -c 4000 /dev/urandom > "$pages/favicon.ico"
echo '{"version":"2.0.3","profile":"bench"}' > "$pages/build-info.json"
(cd "$pages" && find . -type f ! -name assets.json | sed 's|^\.||' | sort | awk 'BEGIN { printf "[" } { if (NR > 1) printf ","; printf "\"%s\"", $0 } END { print ",\"/assets.json\"]" }') > "$pages/assets.json"

cmake -S "$shell" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVONA_TESTS=ON -DTARVONA_BENCH=ON \
  -DTARVONA_PROFILE=release -DTARVONA_UI_DIST="$pages" >/dev/null
cmake --build "$out" -j"$("$top/scripts/build-jobs.sh")" --target tarvona-bench

source "$shell/tests/xvfb.sh"
start_xvfb
trap stop_xvfb EXIT
NO_AT_BRIDGE=1 dbus-run-session -- "$out/tarvona-bench" "$pages" "$out/tarvona-bare-window" "${1:-5}" 2> >(grep -v '^dbus-daemon' >&2)
