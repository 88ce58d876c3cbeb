#!/usr/bin/env bash
# Builds the timetable engine natively (tests, tools, benchmarks) into
# build/engine/native/ and as the panel's WebAssembly module into
# build/engine/wasm/tarvona-engine.{mjs,wasm}.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
out="$top/build/engine"
jobs=$("$top/scripts/build-jobs.sh")

cmake -S "$here" -B "$out/native" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/native" -j"$jobs"

# emscripten runs its JavaScript optimiser with the system node, which needs
# acorn; Debian's node-acorn installs it under /usr/share/nodejs.
for dir in /usr/share/nodejs /usr/lib/nodejs /usr/share/javascript; do
  if [ -d "$dir/acorn" ]; then export NODE_PATH="$dir${NODE_PATH:+:$NODE_PATH}"; break; fi
done
# Debian ships emscripten's system libraries prebuilt and frozen; only point
# the cache elsewhere when the packaged one is missing.
if [ -z "${EM_CACHE:-}" ] && [ ! -f /usr/share/emscripten/cache/sysroot_install.stamp ]; then
  export EM_CACHE="$out/em-cache"
  export EM_FROZEN_CACHE=  # empty: the setting is read as text, and "0" would count as set
fi

mkdir -p "$out/wasm"
sources=(board c_api det_math diagnosis improve instance result solver)
exports=_tt_create,_tt_step,_tt_cancel,_tt_result,_tt_result_ints,_tt_result_int_count
exports+=,_tt_result_floats,_tt_result_float_count,_tt_destroy,_malloc,_free
files=()
for s in "${sources[@]}"; do files+=("$here/src/$s.cc"); done
start=$(date +%s%N)
em++ -std=c++20 -O3 -ffp-contract=off -fno-fast-math -fno-exceptions "${files[@]}" \
  -o "$out/wasm/tarvona-engine.mjs" \
  -sEXPORT_ES6=1 -sMODULARIZE=1 -sEXPORT_NAME=createEngine -sENVIRONMENT=web,worker \
  -sALLOW_MEMORY_GROWTH=1 -sDYNAMIC_EXECUTION=0 -sFILESYSTEM=0 \
  -sEXPORTED_FUNCTIONS="$exports" -sEXPORTED_RUNTIME_METHODS=HEAP32,HEAPF64
echo "engine: wasm built in $(( ($(date +%s%N) - start) / 1000000 )) ms -> $out/wasm/tarvona-engine.mjs"
