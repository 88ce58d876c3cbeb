#!/usr/bin/env bash
# Unpacks the .deb of scripts/package.sh into a scratch root (dpkg -x, no install) and starts the installed
# binary under a private Xvfb, without network (the release build asks the real feed host at start).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build/package"
deb="$out/tarvona_$(head -n1 "$top/VERSION")_amd64.deb"
scratch=$(mktemp -d)
shell_pid=
cleanup() {
  [ -n "$shell_pid" ] && kill -- "-$shell_pid" 2>/dev/null
  stop_xvfb
  rm -rf "$scratch"
}
source "$top/shell/tests/xvfb.sh"
trap cleanup EXIT
fail() { echo "package test: $*" >&2; [ -f "$scratch/stderr" ] && cat "$scratch/stderr" >&2; exit 1; }

root="$scratch/root"
dpkg -x "$deb" "$root"
for f in usr/lib/tarvona/tarvona usr/lib/tarvona/tarvona-update-install usr/lib/tarvona/web-extensions/libtarvona-bridge.so \
  usr/share/doc/tarvona/copyright \
  usr/share/icons/hicolor/scalable/apps/tarvona.svg; do
  [ -f "$root/$f" ] || fail "$f missing"
done
for size in 16 24 32 48 64 128 256 512; do
  [ "$(identify -format %wx%h "$root/usr/share/icons/hicolor/${size}x${size}/apps/tarvona.png")" = "${size}x${size}" ] \
    || fail "icon ${size}x${size} missing or of another size"
done
[ "$(readlink -f "$root/usr/bin/tarvona")" = "$root/usr/lib/tarvona/tarvona" ] || fail "usr/bin/tarvona does not lead to the bundle"
entry="$root/usr/share/applications/com.tarvona.panel.desktop"
grep -qx 'Name=Tarvona' "$entry" && grep -qx 'Categories=Office;Education;' "$entry" && grep -qx 'Exec=tarvona' "$entry" \
  || fail "desktop entry incomplete"
grep -q '<annotate key="org.freedesktop.policykit.exec.path">/usr/lib/tarvona/tarvona-update-install</annotate>' \
  "$root/usr/share/polkit-1/actions/com.tarvona.panel.update.policy" || fail "polkit policy does not name the helper"

start_xvfb || exit 1
home="$scratch/home"
mkdir -p "$home"
setsid unshare --map-root-user --net env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
  XDG_CACHE_HOME="$home/cache" NO_AT_BRIDGE=1 dbus-run-session -- "$root/usr/bin/tarvona" 2>"$scratch/stderr" &
shell_pid=$!
# Poll rather than --sync: xdotool dies on BadWindow when a window it is looking at goes away meanwhile.
window=
for _ in $(seq 120); do
  window=$(xdotool search --onlyvisible --name '^Tarvona$' 2>/dev/null | head -n1) && [ -n "$window" ] && break
  sleep 0.5
done
[ -n "$window" ] || fail "no window"
# The sign-in page has painted once the window holds more than a splash's few colours.
for _ in $(seq 60); do
  import -window "$window" "$out/installed.png"
  [ "$(identify -format %k "$out/installed.png")" -gt 50 ] && break
  sleep 0.5
done
[ "$(identify -format %k "$out/installed.png")" -gt 50 ] || fail "the window stayed blank"
grep -q 'painting on the' "$scratch/stderr" || fail "no painting choice on standard error"
! grep -q 'başlatılamadı' "$scratch/stderr" || fail "the shell did not start"
echo "package test: the unpacked .deb started and painted its window ($out/installed.png)"
