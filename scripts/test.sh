#!/usr/bin/env bash
# Runs every part's tests (each part's own test.sh), then prints one summary line.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" || { echo "deps: failed"; exit 1; }

passed=0 failed=0 failures=()
for part in sandbox engine shell ui; do
  echo "=== $part"
  if bash "$top/$part/test.sh"; then passed=$((passed + 1)); else failed=$((failed + 1)); failures+=("$part"); fi
done
# The .deb, unpacked and started.
echo "=== package"
if bash "$top/scripts/package.sh" && bash "$top/scripts/package-test.sh"; then
  passed=$((passed + 1))
else
  failed=$((failed + 1)); failures+=(package)
fi
[ ${#failures[@]} -gt 0 ] && echo "failed parts: ${failures[*]}"
echo "parts: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
