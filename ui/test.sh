#!/usr/bin/env bash
# UI tests: type check, unit tests (Vitest), browser tests (chromium against built UIs and the sandbox), the
# desktop tests in the real shell when it can be built, then the first-screen bundle figure.
set -uo pipefail
ui=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$ui")
cd "$ui"
[ -x node_modules/.bin/vitest ] || npm ci --no-audit --no-fund

failed=()
step() {
  local name=$1
  shift
  echo "--- ui: $name"
  if "$@"; then echo "ui: $name passed"; else echo "ui: $name FAILED"; failed+=("$name"); fi
}

step typecheck node_modules/.bin/tsc --noEmit -p .
step unit node_modules/.bin/vitest run
step browser node_modules/.bin/vitest run -c tests/browser/vitest.config.ts

shell_bin="$top/build/shell/tarvona"
if [ ! -x "$shell_bin" ] && [ -f "$top/shell/build.sh" ]; then
  step "ui build for the shell" bash "$ui/build.sh" && step "shell build" bash "$top/shell/build.sh"
fi
if [ -x "$shell_bin" ]; then
  step desktop node_modules/.bin/vitest run -c tests/desktop/vitest.config.ts
else
  echo "ui: desktop tests skipped: $shell_bin could not be built"
fi

step "bundle size" bash -c "bash '$ui/build.sh' >/dev/null && node scripts/bundle-size.mjs"

if [ ${#failed[@]} -gt 0 ]; then
  echo "ui: FAILED: ${failed[*]}"
  exit 1
fi
echo "ui: all passed"
