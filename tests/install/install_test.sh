#!/usr/bin/env bash
# Installs a build into scratch prefixes the way `make install` does, checks what lands
# where, uninstalls the way `make uninstall` does, and checks that exactly what the
# install placed is gone: files of the user's and folders that were there before stay.
#
# Usage: install_test.sh CMAKE BUILD_DIR SOURCE_DIR
set -uo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 CMAKE BUILD_DIR SOURCE_DIR" >&2
  exit 2
fi
cmake=$1 build=$2 source=$3
for tool in desktop-file-validate identify convert zcat cmp python3; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing; run 'make deps'" >&2; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefixes="$scratch/prefixes" work="$scratch/work"
mkdir -p "$prefixes" "$work"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

install_into() {
  "$cmake" --install "$build" --prefix "$1" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "install into $1"; }
}
uninstall_from() {
  "$source/scripts/uninstall.sh" "$1" >"$work/uninstall.log" 2>&1 ||
    { cat "$work/uninstall.log" >&2; fail "uninstall from $1"; }
}
# Every path below a folder, relative to it, sorted; files and folders alike.
listing() { (cd "$1" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort); }

# Exec of a desktop entry, decoded as a launcher does: key-file escapes first, then the
# quoting of the command line, then the doubled "%". Prints one argument per line.
exec_arguments() {
  python3 - "$1" <<'EOF'
import sys
line = next(l for l in open(sys.argv[1], encoding="utf-8") if l.startswith("Exec="))
value, text = "", line[len("Exec="):].rstrip("\n")
i = 0
while i < len(text):
    if text[i] == "\\" and i + 1 < len(text):
        value += {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}.get(text[i + 1], "\\" + text[i + 1])
        i += 2
    else:
        value += text[i]
        i += 1
args, arg, quoted, i = [], None, False, 0
while i < len(value):
    c = value[i]
    if quoted:
        if c == "\\" and i + 1 < len(value) and value[i + 1] in '"`$\\':
            arg += value[i + 1]; i += 1
        elif c == '"':
            quoted = False
        else:
            arg += c
    elif c == '"':
        quoted, arg = True, arg or ""
    elif c == " ":
        if arg is not None:
            args.append(arg); arg = None
    else:
        arg = (arg or "") + c
    i += 1
if arg is not None:
    args.append(arg)
for a in args:
    print(a.replace("%%", "%"))
EOF
}

# check_layout PREFIX EXEC: EXEC is what the desktop entry is expected to run.
check_layout() {
  local prefix=$1 app="$1/lib/quillory"
  [ -f "$app/quillory" ] && [ -x "$app/quillory" ] || fail "no executable at $app/quillory"
  diff -r "$source/data/Help" "$app/Help" >&2 || fail "Help/ differs from data/Help"
  if [ -d "$build/Sound" ]; then
    diff -r "$build/Sound" "$app/Sound" >&2 || fail "Sound/ differs from the build's"
  elif [ -e "$app/Sound" ]; then
    fail "Sound/ installed although the build has none"
  fi

  # The marker that keeps the game from writing into its folder, under the very name the
  # game looks for (its usage text names it).
  local marker="$app/quillory.installed"
  if [ ! -f "$marker" ]; then
    fail "no install marker at $marker"
  else
    [ "$(wc -l <"$marker")" = 1 ] && grep -q '~/.config/quillory/' "$marker" ||
      fail "the install marker does not say in one line what it is for: $(cat "$marker")"
    local usage
    usage=$(ASAN_OPTIONS=detect_leaks=0 "$app/quillory" --help 2>&1)
    [[ $usage == *"leaves quillory.installed beside"* ]] ||
      fail "the installed game's usage does not name quillory.installed: $usage"
  fi

  local link="$prefix/bin/quillory"
  if [ ! -L "$link" ]; then
    fail "$link is not a symbolic link"
  else
    case $(readlink "$link") in /*) fail "$link points by an absolute path" ;; esac
    [ "$(readlink -f "$link")" = "$(readlink -f "$app/quillory")" ] || fail "$link does not lead to the executable"
  fi

  local id=io.github.quillory.Quillory
  local entry="$prefix/share/applications/$id.desktop" report
  if [ ! -f "$entry" ]; then
    fail "no desktop entry at $entry"
  else
    report=$(desktop-file-validate "$entry" 2>&1) && [ -z "$report" ] || fail "desktop entry: $report"
    for line in "Name=Quillory" "Icon=$id" "Terminal=false" "Categories=Game;LogicGame;" "Type=Application" \
      "StartupWMClass=Quillory" "MimeType=x-scheme-handler/quillory;"; do
      grep -qxF "$line" "$entry" || fail "desktop entry lacks $line"
    done
    grep -q "^Comment=." "$entry" || fail "desktop entry has no comment"
    grep -q "^Keywords=.*;" "$entry" || fail "desktop entry has no keywords"
    # The link a desktop opens comes as the one argument after the game.
    [ "$(exec_arguments "$entry")" = "$2"$'\n%u' ] ||
      fail "desktop entry runs [$(exec_arguments "$entry")], not [$2 %u]"
  fi

  local metainfo="$prefix/share/metainfo/$id.metainfo.xml"
  cmp -s "$source/data/desktop/$id.metainfo.xml" "$metainfo" || fail "metainfo missing or not the source's"
  local man="$prefix/share/man/man6/quillory.6.gz"
  if [ ! -f "$man" ]; then
    fail "no manual page at $man"
  else
    zcat "$man" | cmp -s "$source/data/man/quillory.6" - || fail "$man does not unpack to data/man/quillory.6"
  fi

  # Drawn from the scalable picture: the size asked for, with a clear background.
  local size icon
  cmp -s "$source/data/desktop/quillory.svg" "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ||
    fail "scalable icon missing or not data/desktop/quillory.svg"
  for size in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    if [ ! -f "$icon" ]; then
      fail "no ${size}x${size} icon"
    elif [ "$(identify -format '%wx%h' "$icon")" != "${size}x${size}" ]; then
      fail "icon ${size}x${size} is $(identify -format '%wx%h' "$icon")"
    else
      [ "$(convert "$icon" -alpha extract -format '%[fx:p{0,0}]' info:)" = 0 ] ||
        fail "icon ${size}x${size} has no transparent background"
    fi
  done
}

# A record that misses a file would leave it behind on uninstalling.
check_record_covers_everything() {
  local prefix=$1 record="$1/lib/quillory/install_manifest.txt"
  [ -f "$record" ] || { fail "no install record at $record"; return; }
  find "$prefix" \( -type f -o -type l \) | LC_ALL=C sort >"$work/present"
  LC_ALL=C sort -u "$record" >"$work/recorded"
  diff "$work/recorded" "$work/present" >&2 || fail "install record and installed files differ"
}

# 1. A prefix that does not exist yet, with characters that need quoting in a desktop
#    entry. Installing twice must not forget the folders the first install created.
fresh="$prefixes/new place/\$HOME 100%/q"
install_into "$fresh"
check_layout "$fresh" "$fresh/lib/quillory/quillory"
check_record_covers_everything "$fresh"
install_into "$fresh"
check_record_covers_everything "$fresh"
uninstall_from "$fresh"
[ ! -e "$fresh/lib/quillory/quillory.installed" ] || fail "the install marker outlived uninstalling"
[ -z "$(listing "$prefixes")" ] || fail "left after uninstalling from a new prefix: $(listing "$prefixes" | tr '\n' ' ')"

# 2. A prefix in use: an empty bin/ and another program's desktop entry were there
#    before, and a file of the player's lies in the game's folder (settings that a game
#    installed before the marker existed wrote there). All of that stays.
home="$prefixes/home"
mkdir -p "$home/bin" "$home/share/applications"
echo "[Desktop Entry]" >"$home/share/applications/other.desktop"
# With its bin/ on PATH, the desktop entry names the game alone.
PATH="$home/bin:$PATH" install_into "$home"
check_layout "$home" quillory
echo "[Settings]" >"$home/lib/quillory/Settings.ini"
uninstall_from "$home"
expected=$'bin\nlib\nlib/quillory\nlib/quillory/Settings.ini\nshare\nshare/applications\nshare/applications/other.desktop'
[ "$(listing "$home")" = "$expected" ] || fail "after uninstalling from a used prefix: $(listing "$home" | tr '\n' ' ')"

# 3. Uninstalling where nothing is installed fails and touches nothing.
if "$source/scripts/uninstall.sh" "$home" >/dev/null 2>&1; then
  fail "uninstalling with nothing installed reported success"
fi
[ "$(listing "$home")" = "$expected" ] || fail "a failed uninstall changed $home"

# 4. Staged with DESTDIR, as a packager does: everything lands under the stage, while the
#    desktop entry and the record name the paths of the real prefix.
stage="$prefixes/stage"
DESTDIR="$stage" install_into /opt/q
check_layout "$stage/opt/q" /opt/q/lib/quillory/quillory
grep -qxF /opt/q/lib/quillory/quillory "$stage/opt/q/lib/quillory/install_manifest.txt" ||
  fail "the staged record does not name /opt/q/lib/quillory/quillory"
[ -z "$(grep -F "$stage" "$stage/opt/q/lib/quillory/install_manifest.txt")" ] || fail "the staged record names the stage"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install layout and uninstall: all checks passed"
