# Helpers of the top-level scripts (sourced).

# run_step <label> <command…>: one line when the step starts, one with its time when it ends.
run_step() {
  local label=$1 start=$SECONDS
  shift
  echo "build: $label"
  "$@"
  echo "build: $label done in $((SECONDS - start)) s"
}

# inputs_hash <path…>: a hash of the contents of every file under the paths that git tracks or would track.
inputs_hash() {
  (cd "$top" && git ls-files -co --exclude-standard -- "$@" | LC_ALL=C sort -u \
    | xargs -d '\n' sha256sum 2>/dev/null || true) | sha256sum | cut -c1-64
}

# A stamp holds the inputs' hash and the outputs' hashes: a build of other inputs into the same folder (say
# ui/build.sh with another profile) makes it stale.
stamp_line() {
  local hash=$1 out
  shift
  printf '%s' "$hash"
  for out in "$@"; do printf ' %s' "$(sha256sum "$top/$out" 2>/dev/null | cut -c1-64)"; done
  echo
}

# stamp_fresh <name> <hash> <output…>: true when the last build of <name> had these inputs and left these outputs.
stamp_fresh() {
  local file="$top/build/stamps/$1"
  shift
  [ -f "$file" ] && [ "$(cat "$file")" = "$(stamp_line "$@")" ]
}

# write_stamp <name> <hash> <output…>
write_stamp() {
  local name=$1
  shift
  mkdir -p "$top/build/stamps" && stamp_line "$@" > "$top/build/stamps/$name"
}

# build_engine / build_ui: the WebAssembly engine and both UI builds, each only when its inputs changed.
build_engine() {
  engine_hash=$(inputs_hash engine VERSION)
  local out=(build/engine/wasm/tarvona-engine.wasm build/engine/wasm/tarvona-engine.mjs)
  if stamp_fresh engine "$engine_hash" "${out[@]}"; then
    echo "build: engine unchanged"
  else
    run_step "engine" bash "$top/engine/build.sh"
    write_stamp engine "$engine_hash" "${out[@]}"
  fi
}

build_ui() {
  local hash out=(ui/dist-desktop/index.html ui/dist/index.html)
  hash=$(inputs_hash ui VERSION | cat - <(echo "$engine_hash $TARVONA_PROFILE") | sha256sum | cut -c1-64)
  if stamp_fresh ui "$hash" "${out[@]}"; then
    echo "build: ui unchanged ($TARVONA_PROFILE)"
  else
    run_step "ui ($TARVONA_PROFILE)" bash "$top/ui/build.sh"
    write_stamp ui "$hash" "${out[@]}"
  fi
}
