#!/usr/bin/env bash
# Builds every part in dependency order: sandbox, engine (WebAssembly) -> ui -> shell.
# TARVONA_PROFILE=sandbox (default) points the panel at the local sandbox; release at the real services.
# The engine and the UI are rebuilt only when their inputs' hash changed; CMake decides for the C++ parts.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export TARVONA_PROFILE=${TARVONA_PROFILE:-sandbox}
source "$top/scripts/lib.sh"

run_step "sandbox" bash "$top/sandbox/build.sh"

engine_hash=$(inputs_hash engine VERSION)
engine_out=(build/engine/wasm/tarvona-engine.wasm build/engine/wasm/tarvona-engine.mjs)
if stamp_fresh engine "$engine_hash" "${engine_out[@]}"; then
  echo "build: engine unchanged"
else
  run_step "engine" bash "$top/engine/build.sh"
  write_stamp engine "$engine_hash" "${engine_out[@]}"
fi

ui_hash=$(inputs_hash ui VERSION | cat - <(echo "$engine_hash $TARVONA_PROFILE") | sha256sum | cut -c1-64)
ui_out=(ui/dist-desktop/index.html ui/dist/index.html)
if stamp_fresh ui "$ui_hash" "${ui_out[@]}"; then
  echo "build: ui unchanged ($TARVONA_PROFILE)"
else
  run_step "ui ($TARVONA_PROFILE)" bash "$top/ui/build.sh"
  write_stamp ui "$ui_hash" "${ui_out[@]}"
fi

run_step "shell ($TARVONA_PROFILE)" bash "$top/shell/build.sh"
