#!/usr/bin/env bash
# Installs the build into a temporary root, runs the installed binary from another folder
# with nothing but the flags a headless picture needs (it must find its own pack and
# fonts), validates the desktop entry and metainfo, and builds the Debian package to read
# its control data and contents.
#   install_test.sh BUILD_DIR WORK_DIR
set -euo pipefail
build="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/elsewhere" "$work/home"
root="$work/root"

DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log"
installed="$root/usr/bin/brondel"
[ -x "$installed" ] || { echo "FAIL: no binary at $installed"; exit 1; }
for f in usr/share/brondel/pack.json usr/share/applications/com.brondel.app.desktop \
         usr/share/metainfo/com.brondel.app.metainfo.xml usr/share/man/man6/brondel.6 \
         usr/share/icons/hicolor/48x48/apps/com.brondel.app.png usr/share/icons/hicolor/512x512/apps/com.brondel.app.png \
         usr/share/doc/brondel/LICENSE usr/share/doc/brondel/copyright; do
  [ -e "$root/$f" ] || { echo "FAIL: $f was not installed"; exit 1; }
done
if find "$root/usr/share/brondel" -name '*.cmake' -o -name CMakeFiles | grep -q .; then
  echo "FAIL: build files were installed with the pack"; exit 1
fi
objcopy --strip-debug "$installed" "$work/stripped"
if strings "$work/stripped" | grep -q -- "$(cd "$build" && pwd)"; then
  echo "FAIL: the installed binary has the build folder's path compiled in"; exit 1
fi

# The installed copy, started elsewhere with no content or data flags, draws what the
# build's own binary draws.
(cd "$work/elsewhere" && env -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$work/home" \
   "$installed" --headless --run-for 3 --screenshot installed.png >"$work/installed.log" 2>&1) ||
  { echo "FAIL: the installed binary did not run:"; cat "$work/installed.log"; exit 1; }
"$build/bin/brondel" --headless --run-for 3 --data-dir "$work/build-data" --screenshot "$work/built.png" >/dev/null 2>&1
cmp "$work/elsewhere/installed.png" "$work/built.png" ||
  { echo "FAIL: the installed binary's screen differs from the build's"; exit 1; }
[ -f "$work/home/.local/share/brondel/settings.sqlite3" ] || { echo "FAIL: the default data folder was not used"; exit 1; }
# Clips, which can be fetched again, go to the cache; the data folder keeps only what is the user's.
ls "$work/home/.cache/brondel/"*_call.mp4 >/dev/null 2>&1 || { echo "FAIL: no downloaded clip in ~/.cache/brondel"; exit 1; }
if ls "$work/home/.local/share/brondel/"*.mp4 >/dev/null 2>&1; then echo "FAIL: clips were stored in the data folder"; exit 1; fi
ls "$work/build-data/"*_call.mp4 >/dev/null 2>&1 || { echo "FAIL: with --data-dir the clips belong in that folder"; exit 1; }

# Without a pack: one clear line and a failure, not a screen of raw text keys.
set +e
"$installed" --headless --run-for 1 --content-dir "$work/no-pack" --data-dir "$work/d2" >"$work/nopack.out" 2>&1
status=$?
set -e
[ "$status" -ne 0 ] || { echo "FAIL: a missing pack exited 0"; exit 1; }
[ "$(wc -l <"$work/nopack.out")" -le 2 ] && grep -q "no content pack" "$work/nopack.out" ||
  { echo "FAIL: a missing pack should say so in one line:"; cat "$work/nopack.out"; exit 1; }

"$installed" --version | grep -Eq '^brondel [0-9]+\.[0-9]+\.[0-9]+$' || { echo "FAIL: --version"; exit 1; }
desktop-file-validate "$root/usr/share/applications/com.brondel.app.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/com.brondel.app.metainfo.xml" >"$work/appstream.log" ||
  { cat "$work/appstream.log"; exit 1; }
man -l "$root/usr/share/man/man6/brondel.6" >/dev/null 2>&1 || groff -man -Tutf8 "$root/usr/share/man/man6/brondel.6" >/dev/null
grep -qF 'deliver\-due' "$root/usr/share/man/man6/brondel.6" || { echo "FAIL: the man page lacks an option"; exit 1; }

# The package: its dependencies and what it holds.
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/package/*.deb)
dpkg-deb --info "$deb" >"$work/info.txt"
dpkg-deb --contents "$deb" >"$work/contents.txt"
for dep in fonts-dejavu-core fonts-dancingscript libsdl2 libavcodec libcurl libsqlite3; do
  grep -q "$dep" "$work/info.txt" || { echo "FAIL: the package does not depend on $dep"; cat "$work/info.txt"; exit 1; }
done
for f in ./usr/bin/brondel ./usr/share/brondel/pack.json ./usr/share/applications/com.brondel.app.desktop \
         ./usr/lib/systemd/user/brondel-deliver.timer; do
  grep -q " $f\$" "$work/contents.txt" || { echo "FAIL: the package does not hold $f"; exit 1; }
done
echo "install test passed"
