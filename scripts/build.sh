#!/usr/bin/env bash
# Builds every part in dependency order: sandbox, engine (WebAssembly) -> ui -> shell.
# TARVONA_PROFILE=sandbox (default) points the panel at the local sandbox; release at the real services.
# The engine and the UI are rebuilt only when their inputs' hash changed; CMake decides for the C++ parts.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export TARVONA_PROFILE=${TARVONA_PROFILE:-sandbox}
source "$top/scripts/lib.sh"

run_step "sandbox" bash "$top/sandbox/build.sh"

build_engine
build_ui

run_step "shell ($TARVONA_PROFILE)" bash "$top/shell/build.sh"
