#!/usr/bin/env bash
# Builds the release .deb (CPack) and the linux-x86_64 update archive into build/package/, then runs lintian.
#   TARVONA_UPDATE_SECRET_KEY=<minisign secret key file>: also signs the archive for the release feed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export TARVONA_PROFILE=release
source "$top/scripts/lib.sh"
cd "$top"  # dpkg-buildflags maps this folder away from the binaries
out="$top/build/package"
version=$(head -n1 "$top/VERSION")

build_engine
build_ui

# The release shell with its install rules, in a folder of its own (build/shell stays the sandbox's).
# Debian's hardening flags (with bind-now); they also map the source folder away from the binary. With libdir
# "lib" the bridge's web-process extension lands beside the binary in /usr/lib/tarvona, inside the bundle the
# updater replaces as a whole.
shell="$out/shell"
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S "$top/shell" -B "$shell" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVONA_TESTS=OFF -DTARVONA_PROFILE=release \
  -DTARVONA_PACKAGE=ON -DTARVONA_UI_DIST="$top/ui/dist-desktop" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBDIR=lib \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
run_step "shell (release, packaged)" cmake --build "$shell" -j"$("$top/scripts/build-jobs.sh")"

rm -rf "$shell/dist"
run_step "deb" bash -c "cd '$shell' && cpack -G DEB >/dev/null"
deb="$out/tarvona_${version}_amd64.deb"
cp "$shell"/dist/tarvona_*.deb "$deb"
echo "package: $deb"

echo "build: lintian"
lintian --fail-on error,warning --suppress-tags-from-file "$top/shell/packaging/lintian-explained" "$deb"
echo "package: lintian passed (remaining tags are explained in shell/packaging/lintian-explained)"

# The update archive: the bundle folder as the updater installs it (/usr/lib/tarvona of the .deb).
stage="$out/archive/tarvona"
rm -rf "$out/archive" && mkdir -p "$stage"
dpkg-deb -x "$deb" "$out/archive/root"
cp -a "$out/archive/root/usr/lib/tarvona/." "$stage/"
archive="$out/tarvona-${version}-linux-x86_64.tar.gz"
tar --sort=name --owner=0 --group=0 --numeric-owner --mtime=@0 -C "$out/archive" -cf - tarvona | gzip -9n > "$archive"
echo "package: $archive"
if [ -n "${TARVONA_UPDATE_SECRET_KEY:-}" ]; then
  # The trusted comment names the version as a word of its own; the updater checks it.
  minisign -S -s "$TARVONA_UPDATE_SECRET_KEY" -m "$archive" -t "tarvona $version" </dev/null
  echo "package: $archive.minisig"
else
  echo "package: archive not signed (set TARVONA_UPDATE_SECRET_KEY to sign it for the feed)"
fi
