#!/usr/bin/env bash
# Builds the Debian package the way `make package` does and checks it as a player's system
# would meet it: the files it holds and its control fields, lintian's verdict, and then the
# game installed by dpkg into a scratch root and started by an ordinary user (nobody, with a
# home of its own) in a real X server: the window opens and matches its desktop entry, the
# sounds and the help page beside the executable are found, and the options are kept in that
# user's ~/.config/quillory/. Then root plays, who could write into the game's folder: its
# options go to its own ~/.config/quillory/ and the folder stays as dpkg left it, so that
# removing the package leaves no folder behind.
#
# Usage: package_test.sh SOURCE_DIR PACKAGE_BUILD_DIR VERSION [cmake configure arguments...]
# Exits 77 (skipped) when no X server can be started here.
set -uo pipefail

if [ $# -lt 3 ]; then
  echo "usage: $0 SOURCE_DIR PACKAGE_BUILD_DIR VERSION [cmake arguments...]" >&2
  exit 2
fi
source=$1 build=$2 version=$3
shift 3
id=io.github.quillory.Quillory

scratch=$(mktemp -d)
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
fatal() {
  echo "FAIL: $*" >&2
  [ -f "$scratch/game.log" ] && sed 's/^/game: /' "$scratch/game.log" >&2
  exit 1
}

for tool in dpkg-deb lintian setpriv strace Xvfb xdotool desktop-file-validate zcat groff python3; do
  command -v "$tool" >/dev/null || fatal "$tool is missing; run 'make deps'"
done

# The whole check runs inside a private X server (tests/support/xserver.py), which picks a
# free display, passes on the exit status and stops the server afterwards; where none can
# start, the test is skipped before the package is built.
if [ -z "${DISPLAY:-}" ] || [ "${QUILLORY_TEST_XSERVER:-}" != "$DISPLAY" ]; then
  rm -rf "$scratch"
  exec python3 "$source/tests/support/xserver.py" --screen 1024x768 -- "$BASH" "$0" "$source" "$build" "$version" "$@"
fi

"$source/scripts/package.sh" "$build" "$@" >"$scratch/build.log" 2>&1 ||
  { tail -n 40 "$scratch/build.log" >&2; fatal "the package did not build"; }
deb=$(tail -n 1 "$scratch/build.log")
[ -f "$deb" ] || fatal "no package at '$deb'"

# 1. What the package holds, folders and files alike, and what it says of itself.
icon_paths() {
  local size
  for size in 16 24 32 48 64 128 256; do
    printf 'usr/share/icons/hicolor/%s\nusr/share/icons/hicolor/%s/apps\nusr/share/icons/hicolor/%s/apps/%s.png\n' \
      "${size}x${size}" "${size}x${size}" "${size}x${size}" "$id"
  done
}
{
  printf '%s\n' usr usr/games usr/games/quillory usr/lib usr/lib/quillory usr/lib/quillory/quillory \
    usr/lib/quillory/quillory.installed \
    usr/lib/quillory/Sound usr/lib/quillory/Sound/Click.wav usr/lib/quillory/Sound/Good.wav \
    usr/lib/quillory/Sound/Miss.wav usr/lib/quillory/Help \
    usr/share usr/share/applications "usr/share/applications/$id.desktop" \
    usr/share/metainfo "usr/share/metainfo/$id.metainfo.xml" \
    usr/share/man usr/share/man/man6 usr/share/man/man6/quillory.6.gz \
    usr/share/doc usr/share/doc/quillory usr/share/doc/quillory/copyright usr/share/doc/quillory/changelog.gz \
    usr/share/icons usr/share/icons/hicolor usr/share/icons/hicolor/scalable \
    usr/share/icons/hicolor/scalable/apps "usr/share/icons/hicolor/scalable/apps/$id.svg"
  icon_paths
  (cd "$source/data/Help" && find . -mindepth 1 | sed 's|^\./|usr/lib/quillory/Help/|')
} | LC_ALL=C sort >"$scratch/expected"
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./||' -e 's|/$||' | grep -v '^$' | LC_ALL=C sort >"$scratch/listed"
diff "$scratch/expected" "$scratch/listed" >&2 || fail "the package's files differ from the expected ones (< expected, > packed)"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quillory ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), not $version"
[ "$(field Section)" = games ] || fail "Section is $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is $(field Architecture)"
[ "$(field Description | sed -n 2p)" != "" ] || fail "the description has no long part"
# Each name of a relation field, one a line, without versions or alternatives' bars.
names_in() { field "$1" | tr ',|' '\n\n' | sed -e 's/^ *//' -e 's/[ (].*//' | grep -v '^$'; }
# The libraries found by dpkg-shlibdeps, which come with versions, SDL, which the game loads
# at run time and the build names with a version, and the window system's plugins, named by
# the build: Qt's GUI library only recommends them.
for library in libc6 libqt6widgets6 libsdl2-2.0-0 libstdc++6; do
  field Depends | tr ',' '\n' | grep -q "^ *$library " || fail "Depends lacks $library: $(field Depends)"
done
names_in Depends | grep -qx qt6-qpa-plugins || fail "Depends lacks qt6-qpa-plugins: $(field Depends)"
names_in Recommends | grep -qx qt6-wayland || fail "Recommends lacks qt6-wayland: $(field Recommends)"
names_in Recommends | grep -qx qt6-translations-l10n || fail "Recommends lacks qt6-translations-l10n: $(field Recommends)"

# 2. lintian, at its default level: neither errors nor warnings.
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
  { cat "$scratch/lintian.log" >&2; fail "lintian objects to the package"; }

# 3. Installed by dpkg itself under a root of our own, with a database of its own there;
#    the libraries it depends on are the system's, so they are not asked for in that root.
root="$scratch/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
chmod 755 "$scratch" "$root"
dpkg --root="$root" --force-depends -i "$deb" >"$scratch/dpkg.log" 2>&1 ||
  { cat "$scratch/dpkg.log" >&2; fatal "dpkg could not install the package"; }
[ "$(readlink "$root/usr/games/quillory")" = ../lib/quillory/quillory ] || fail "usr/games/quillory is not a relative link to the game"
entry="$root/usr/share/applications/$id.desktop"
report=$(desktop-file-validate "$entry" 2>&1) && [ -z "$report" ] || fail "desktop entry: $report"
grep -qxF "Exec=quillory %u" "$entry" || fail "the desktop entry does not run the game by name with its link: $(grep '^Exec=' "$entry")"
report=$(zcat "$root/usr/share/man/man6/quillory.6.gz" | LC_ALL=C.UTF-8 groff -man -ww -z 2>&1) && [ -z "$report" ] ||
  fail "manual page: $report"
copyright="$root/usr/share/doc/quillory/copyright"
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not in the machine-readable format"
grep -qxF "License: Expat" "$copyright" || fail "copyright names no Expat (MIT) licence"

# 4. An ordinary user plays the installed game.

game="$root/usr/lib/quillory" bin="$scratch/bin"
mkdir -p "$bin"
# Opening the help page goes through xdg-open; this one only notes what it was asked to open.
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"$HOME/opened"\n' >"$bin/xdg-open"
chmod 755 "$bin/xdg-open"

# start_game HOME TRACE [command that runs the game as another user...]: by name through
# PATH, as the desktop entry starts it, with every file it opens traced; waits for its window.
start_game() {
  local home=$1 trace=$2
  shift 2
  strace -f -qq -e trace=openat -o "$trace" "$@" \
    env -i HOME="$home" PATH="$bin:$root/usr/games:/usr/bin:/bin" DISPLAY="$DISPLAY" \
    XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy \
    quillory >"$scratch/game.log" 2>&1 &
  game_pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillory$' 2>/dev/null | head -n 1)
  [ -n "$window" ] || fatal "the window did not appear"
}

# Game > Exit through the menu's access keys; the options are written on the way out.
exit_game() {
  local status
  sleep 0.5
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool key alt+g
  sleep 0.4
  xdotool key x
  for _ in $(seq 1 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.2
  done
  kill -0 "$game_pid" 2>/dev/null && fatal "Game > Exit did not end the game"
  wait "$game_pid"
  status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game exited with status $status"
}

# check_settings HOME OWNER: the options were kept in that home's ~/.config/quillory/.
check_settings() {
  local settings="$1/.config/quillory/Settings.ini"
  if [ ! -f "$settings" ]; then
    fail "$2's options were not kept in ~/.config/quillory/Settings.ini"
  else
    [ "$(stat -c %U "$settings")" = "$2" ] || fail "$settings belongs to $(stat -c %U "$settings")"
    grep -q '^\[Settings\]' "$settings" || fail "$settings has no [Settings] section"
  fi
}

home="$scratch/home"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
chown -R nobody:nogroup "$home"
start_game "$home" "$scratch/trace" setpriv --reuid=nobody --regid=nogroup --clear-groups
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
xdotool search --class "^$wm_class\$" 2>/dev/null | grep -qx "$window" ||
  fail "the window's class is not the desktop entry's StartupWMClass ($wm_class)"

for sound in Click Good Miss; do
  grep -qE "openat\(AT_FDCWD, \"$game/Sound/$sound.wav\", [^)]*\) = [0-9]+$" "$scratch/trace" ||
    fail "the game did not open $game/Sound/$sound.wav"
done

# Help > Help, then OK in the question box.
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key F1
question=$(timeout 10 xdotool search --sync --onlyvisible --name '^Help$' 2>/dev/null | head -n 1)
if [ -z "$question" ]; then
  fail "F1 showed no question box"
else
  xdotool windowfocus --sync "$question" 2>/dev/null || xdotool windowfocus "$question"
  xdotool key Return
  for _ in $(seq 1 50); do
    [ -s "$home/opened" ] && break
    sleep 0.2
  done
  [ "$(cat "$home/opened" 2>/dev/null)" = "file://$game/Help/index.html" ] ||
    fail "the help page opened was [$(cat "$home/opened" 2>/dev/null)], not $game/Help/index.html"
fi
exit_game
check_settings "$home" nobody
[ ! -e "$game/Settings.ini" ] || fail "a Settings.ini appeared in the game's own folder"

# 5. Root plays, with a home of its own. It may write anywhere, so only the install's
#    marker keeps the game out of its folder: nothing there may change, nor be opened for
#    writing, not even a nameless temporary file.
find "$game" | LC_ALL=C sort >"$scratch/game-before"
root_home="$scratch/root-home"
mkdir -p "$root_home/runtime"
chmod 700 "$root_home" "$root_home/runtime"
start_game "$root_home" "$scratch/root-trace"
exit_game
check_settings "$root_home" root
find "$game" | LC_ALL=C sort >"$scratch/game-after"
diff "$scratch/game-before" "$scratch/game-after" >&2 ||
  fail "root's game changed its own folder (< before, > after)"
written=$(grep -F "\"$game" "$scratch/root-trace" | grep -E 'O_(WRONLY|RDWR|CREAT|TMPFILE)')
[ -z "$written" ] || fail "root's game opened its own folder for writing: $written"

# 6. Removing the package, as apt remove does, takes the game's folder with it.
dpkg --root="$root" --remove quillory >"$scratch/dpkg.log" 2>&1 ||
  { cat "$scratch/dpkg.log" >&2; fail "dpkg could not remove the package"; }
if [ -e "$game" ]; then
  fail "removing the package left $game behind: $(cd "$game" && find . -mindepth 1 | tr '\n' ' ')"
fi

if [ "$failures" -ne 0 ]; then
  sed 's/^/game: /' "$scratch/game.log" >&2
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package: contents, lintian, the installed game for an ordinary user and for root, and removal: all checks passed"
