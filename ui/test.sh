#!/usr/bin/env bash
# UI tests: type check, lint, unit tests (Vitest), browser tests (chromium against built UIs and the sandbox), the
# desktop tests in the real shell (built from shell/ with a developer-kit UI), then the first-screen bundle figure.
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

# Tests against the sandbox need its binary: build (or bring up to date) it first.
step "sandbox build" bash "$top/sandbox/build.sh"

step typecheck node_modules/.bin/tsc --noEmit -p .
step lint node_modules/.bin/eslint .
step unit node_modules/.bin/vitest run
step browser node_modules/.bin/vitest run -c tests/browser/vitest.config.ts

# The desktop tests build their own shell (with the developer-kit UI) from shell/ in build/ui/tests/.
step desktop node_modules/.bin/vitest run -c tests/desktop/vitest.config.ts

step "bundle size" bash -c "bash '$ui/build.sh' >/dev/null && node scripts/bundle-size.mjs"

if [ ${#failed[@]} -gt 0 ]; then
  echo "ui: FAILED: ${failed[*]}"
  exit 1
fi
echo "ui: all passed"
