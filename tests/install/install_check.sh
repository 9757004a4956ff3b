#!/usr/bin/env bash
# cmake --install into a fresh prefix, then the installed tree as a player meets it:
# every file in its place, the desktop entry, metainfo and man pages valid, the icon
# at each size, and both executables run from another folder (and after the prefix
# moved) on the installed content and sounds, with the player's data in XDG_DATA_HOME.
#   install_check.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
src=$1 build=$2 work=$3
id=io.github.clashfield.Clashfield
fail() { echo "install check: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/elsewhere" "$work/home"
cmake --install "$build" --prefix "$work/prefix" >/dev/null || fail "cmake --install failed"
prefix=$(realpath "$work/prefix")

for f in bin/clashfield bin/clashfield-sim share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/man/man6/clashfield.6 share/man/man6/clashfield-sim.6; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
diff -r "$src/content" "$prefix/share/clashfield/content" >/dev/null || fail "installed content differs from content/"
diff -r "$build/generated/sounds" "$prefix/share/clashfield/sounds" >/dev/null || fail "installed sounds differ from the generated ones"
[ -n "$(ls "$prefix/share/clashfield/sounds")" ] || fail "no sounds installed"

# Each icon is an RGBA PNG of the size its folder names.
python3 - "$prefix/share/icons/hicolor" "$id" <<'PY' || fail "icons"
import struct, sys
root, name = sys.argv[1], sys.argv[2]
for n in (16, 24, 32, 48, 64, 128, 256, 512):
    path = "%s/%dx%d/apps/%s.png" % (root, n, n, name)
    head = open(path, "rb").read(26)
    w, h = struct.unpack(">II", head[16:24])
    if head[:8] != b"\x89PNG\r\n\x1a\n" or (w, h) != (n, n) or head[25] != 6:
        sys.exit("%s: %dx%d colour type %d, wanted %dx%d RGBA" % (path, w, h, head[25], n, n))
PY

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net --strict "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
  { appstreamcli validate --no-net --strict "$prefix/share/metainfo/$id.metainfo.xml"; fail "metainfo"; }
for page in clashfield clashfield-sim; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man6/$page.6" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man page $page.6: $warnings"
done

# The executables, started from a folder that has nothing of the game in it.
run() {  # run PREFIX EXE ARGS...: in $work/elsewhere, the player's data under $work/home
  local p=$1 exe=$2
  shift 2
  (cd "$work/elsewhere" && env -u CLASHFIELD_DATA_DIR -u CLASHFIELD_PREFS HOME="$work/home" \
     XDG_DATA_HOME="$work/home/data" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" \
     "$p/bin/$exe" "$@")
}
check_prefix() {
  local p=$1 out
  for exe in clashfield clashfield-sim; do
    run "$p" $exe --help 2>&1 | grep -qF "(default: $p/share/clashfield/content)" ||
      fail "$exe does not default to the content in $p"
  done
  rm -rf "$work/home/data"
  out=$(run "$p" clashfield-sim --script "$src/tests/install/installed.cfs") || { echo "$out"; fail "installed clashfield-sim"; }
  if grep -q "is missing" <<<"$out"; then echo "$out" | grep "is missing"; fail "clashfield-sim misses a sound"; fi
  [ -s "$work/home/data/clashfield/prefs.db" ] || fail "the preferences are not in XDG_DATA_HOME"
  out=$(run "$p" clashfield --script "$src/tests/install/installed.cfs") || { echo "$out"; fail "installed clashfield"; }
  if grep -q "is missing" <<<"$out"; then echo "$out" | grep "is missing"; fail "clashfield misses a sound"; fi
}
check_prefix "$prefix"
# The tree holds no absolute path of its own: moved elsewhere, it still runs.
mv "$prefix" "$work/moved"
check_prefix "$(realpath "$work/moved")"
echo "install check: passed"
