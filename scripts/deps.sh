#!/usr/bin/env bash
# Installs what the build and the tests need; cheap when everything is already there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# Another install (unattended upgrades on a fresh machine) may hold the package lock: wait for it, bounded.
lock_wait_s=${TARVONA_APT_LOCK_WAIT:-600}
apt_retrying() {
  local deadline=$((SECONDS + lock_wait_s)) said= log
  log=$(mktemp)
  while true; do
    if as_root "$@" -o DPkg::Lock::Timeout=10 2>"$log"; then cat "$log" >&2; rm -f "$log"; return 0; fi
    cat "$log" >&2
    if ! grep -qiE 'could not get lock|unable to acquire|is another process using it' "$log" || ((SECONDS >= deadline)); then
      rm -f "$log"; return 1
    fi
    [ -n "$said" ] || echo "deps: another package install holds the lock; waiting up to ${lock_wait_s} s"
    said=1
    sleep 5
  done
}

wanted=$(cat "$top"/scripts/apt-packages.txt "$top"/*/apt-packages.txt \
  | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
missing=()
for p in $wanted; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "deps: installing ${missing[*]}"
  apt_retrying apt-get update -q
  apt_retrying env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# npm ci only when the lock file changed since the last install.
stamp="$top/ui/node_modules/.deps-stamp"
sum=$(sha256sum "$top/ui/package-lock.json" | cut -d' ' -f1)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$sum" ]; then
  echo "deps: npm ci in ui/ (package-lock.json changed)"
  (cd "$top/ui" && npm ci --no-audit --no-fund --progress=true)
  echo "$sum" > "$stamp"
fi
