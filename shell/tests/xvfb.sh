# Sourced: start_xvfb starts a private Xvfb, which picks a free display itself
# and names it (-displayfd), and exports DISPLAY; stop_xvfb ends it and
# whatever the run left on it.
start_xvfb() {
  local named
  named=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$named" >/dev/null 2>&1 &
  XVFB_PID=$!
  # The number is written once the server listens, with a newline after it.
  for _ in $(seq 100); do
    [ "$(wc -l < "$named")" -ge 1 ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  local n
  n=$(tr -dc 0-9 < "$named")
  rm -f "$named"
  if [ -n "$n" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
    export DISPLAY=":$n"
    return 0
  fi
  echo "shell: could not start Xvfb" >&2
  return 1
}

stop_xvfb() {
  [ -n "${XVFB_PID:-}" ] || return 0
  kill "$XVFB_PID" 2>/dev/null
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
}
