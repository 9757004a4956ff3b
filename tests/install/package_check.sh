#!/usr/bin/env bash
# The Debian package on this machine, as a player gets it: installed with apt (which
# fetches what its computed dependencies name), clashfield-sim started from the
# installed location on a short script in a folder of its own, then removed again,
# leaving nothing of the game behind. CI runs it on its fresh machine after
# `make package`; it refuses to touch a machine where clashfield is installed already.
#   package_check.sh [DEB]   (default: the one package in build/release/package/)
set -euo pipefail
cd "$(dirname "$0")/../.."
fail() { echo "package check: $*" >&2; exit 1; }

deb=${1:-}
if [ -z "$deb" ]; then
  shopt -s nullglob
  debs=(build/release/package/clashfield_*.deb)
  [ ${#debs[@]} -eq 1 ] || fail "expected one package in build/release/package/, found ${#debs[@]}"
  deb=${debs[0]}
fi
deb=$(realpath "$deb")
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
if dpkg-query -W -f='${Status}' clashfield 2>/dev/null | grep -q "ok installed"; then
  fail "clashfield is installed on this machine already; remove it first (apt-get remove clashfield)"
fi

# The dependencies came from the executables, not from a hand-kept list.
depends=$(dpkg-deb -f "$deb" Depends)
echo "package check: Depends: $depends"
for lib in libsdl2 libsdl2-mixer libsqlite3 libfreetype libpng16 libturbojpeg libc6 fonts-wqy-microhei; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib"
done

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get install -y -qq "$deb" >/dev/null
trap '"${sudo_cmd[@]}" apt-get remove -y -qq clashfield >/dev/null 2>&1 || true' EXIT
for f in /usr/bin/clashfield /usr/bin/clashfield-sim /usr/share/clashfield/content/build.json \
         /usr/share/applications/io.github.clashfield.Clashfield.desktop \
         /usr/share/icons/hicolor/256x256/apps/io.github.clashfield.Clashfield.png \
         /usr/share/metainfo/io.github.clashfield.Clashfield.metainfo.xml; do
  [ -e "$f" ] || fail "$f is not installed"
done

work=$(mktemp -d)
cp tests/install/installed.cfs "$work/"
out=$(cd "$work" && env -u CLASHFIELD_DATA_DIR -u CLASHFIELD_PREFS HOME="$work" XDG_DATA_HOME="$work/data" \
        SDL_AUDIODRIVER=dummy clashfield-sim --script installed.cfs) || { echo "$out"; fail "installed clashfield-sim failed"; }
grep -q "is missing" <<<"$out" && fail "the installed clashfield-sim misses a file: $(grep 'is missing' <<<"$out" | head -1)"
[ -s "$work/data/clashfield/prefs.db" ] || fail "the preferences are not in XDG_DATA_HOME"
rm -rf "$work"

"${sudo_cmd[@]}" apt-get remove -y -qq clashfield >/dev/null
trap - EXIT
for f in /usr/bin/clashfield /usr/bin/clashfield-sim /usr/share/clashfield; do
  [ ! -e "$f" ] || fail "$f is left after removal"
done
echo "package check: installed, ran and removed $(basename "$deb")"
