#!/usr/bin/env bash
# Installs what the build and the tests need; cheap when everything is already there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

wanted=$(cat "$top"/scripts/apt-packages.txt "$top"/*/apt-packages.txt 2>/dev/null \
  | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
missing=()
for p in $wanted; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "deps: installing ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# npm ci only when the lock file changed since the last install.
if [ -f "$top/ui/package-lock.json" ]; then
  stamp="$top/ui/node_modules/.deps-stamp"
  sum=$(sha256sum "$top/ui/package-lock.json" | cut -d' ' -f1)
  if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$sum" ]; then
    (cd "$top/ui" && npm ci --no-audit --no-fund)
    echo "$sum" > "$stamp"
  fi
fi
