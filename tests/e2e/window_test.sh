#!/usr/bin/env bash
# Plays the real game in a real X server: title screen, a new game with F2, a click, the
# context menu, Game > Exit, and the settings file written on the way out. Then starts it
# with only a left edge saved, and from a folder the player cannot write, twice.
#
# usage: window_test.sh <path of the quillory executable>
# Exits 77 (skipped) when no X server can be started here.
set -uo pipefail

# Runs itself again inside a private X server (tests/support/xserver.py), which picks a free
# display, passes on the exit status and stops the server afterwards.
if [ -z "${DISPLAY:-}" ] || [ "${QUILLORY_TEST_XSERVER:-}" != "$DISPLAY" ]; then
    command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is missing (make deps installs it)" >&2; exit 1; }
    exec python3 "$(dirname "$0")/../support/xserver.py" --screen 1024x768 -- "$BASH" "$0" "$@"
fi

exe=$(readlink -f "$1")
build=$(dirname "$exe")
work=$(mktemp -d "${TMPDIR:-/tmp}/quillory e2e.XXXXXX")
game_pid=""

cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/game.log" ] && sed 's/^/game: /' "$work/game.log" >&2
    exit 1
}

for tool in xdotool import convert; do
    command -v "$tool" >/dev/null || fail "$tool is missing (make deps installs it)"
done

# A temporary copy of what ships, so the settings file lands in a folder of our own; the
# space in its name checks that paths are never split.
game_dir="$work/game dir"
mkdir -p "$game_dir"
cp "$exe" "$game_dir/quillory"
for folder in Sound Help; do
    [ -d "$build/$folder" ] && cp -r "$build/$folder" "$game_dir/"
done

unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
export SDL_AUDIODRIVER=dummy
# Leak checking stays on: what system libraries keep until exit is suppressed inside the
# sanitizer build, so a leak reported here is the game's own.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"

"$game_dir/quillory" >"$work/game.log" 2>&1 &
game_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillory$' 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "the window did not appear"

# Window geometry: without a window manager the client area starts at the window's origin,
# and the board fills its bottom 448 x 344 pixels below the menu bar.
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq 448 ] || fail "window is $WIDTH pixels wide, not 448"
system_y=$Y
board_x=$X
board_y=$((Y + HEIGHT - 344))

shot() {
    sleep 0.6
    import -window root "$work/$1.png" || fail "screenshot $1"
}

# Prints the colour of a board pixel as RRGGBB.
pixel() {
    convert "$work/$1.png" -format "%[hex:p{$((board_x + $2)),$((board_y + $3))}]" info: | cut -c1-6
}

expect_pixel() {
    local got
    got=$(pixel "$1" "$2" "$3")
    [ "$got" = "$4" ] || fail "$1: pixel ($2, $3) is $got, expected $4"
}

count_colour() {
    convert "$work/$1.png" -crop "448x344+$board_x+$board_y" +repage \
        -fill black +opaque "#$2" -fill white -opaque "#$2" -format "%[fx:int(mean*w*h+0.5)]" info:
}

shot title
expect_pixel title 5 5 00C000
expect_pixel title 440 338 00C000
yellow=$(count_colour title FFFF00)
[ "$yellow" -gt 50 ] || fail "title text not found ($yellow yellow pixels)"

xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key F2
shot playing
expect_pixel playing 1 172 FFFFFF   # white border
expect_pixel playing 446 172 FFFFFF
expect_pixel playing 6 172 00C000   # the field, left of every rectangle
expect_pixel playing 217 168 FFFF00 # the closed chest's lid panel in the centre
lime=$(count_colour playing 00FF00)
[ "$lime" -gt 10000 ] || fail "no rectangles on the board ($lime lime pixels)"

# A press on a spot covered by at most one rectangle is never ignored; the game must go on.
xdotool mousemove "$((board_x + 40))" "$((board_y + 172))" click 1
shot clicked
kill -0 "$game_pid" 2>/dev/null || fail "the game died after a click"
expect_pixel clicked 1 172 FFFFFF

# The context menu appears over the board and goes away again.
xdotool mousemove "$((board_x + 300))" "$((board_y + 250))" click 3
sleep 0.6
menus=$(xdotool search --onlyvisible --class quillory 2>/dev/null | wc -l)
[ "$menus" -ge 2 ] || fail "no context menu window appeared"
xdotool key Escape
sleep 0.4

# Game > Exit, then waits for a clean end.
exit_game() {
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key alt+g
    sleep 0.4
    xdotool key x
    for _ in $(seq 1 50); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.2
    done
    kill -0 "$game_pid" 2>/dev/null && fail "Game > Exit did not end the game"
    wait "$game_pid"
    local status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "the game exited with status $status"
}

# Game > Exit through the menu's access keys.
exit_game
if grep -Eq 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/game.log"; then
    fail "the game's output holds a sanitizer report"
fi

settings="$game_dir/Settings.ini"
[ -f "$settings" ] || fail "Settings.ini was not written"
expected_head=$'[Settings]\r'
[ "$(sed -n 1p "$settings")" = "$expected_head" ] || fail "first line: $(sed -n 1p "$settings" | od -c | head -2)"
values=$(sed -n 2p "$settings")
[[ "$values" =~ ^Values=6,-1,-1,-1,-?[0-9]+,-?[0-9]+,$'\r'$ ]] || fail "key line: $values"
[ "$(sed -n 3p "$settings")" = $'\r' ] || fail "no empty last line"
first_values=$values

# Starts the game as "$@" in front of it (a user switch, say) from folder $1 and waits for
# its window.
start_game() {
    local folder=$1
    shift
    "$@" "$folder/quillory" >"$work/game.log" 2>&1 &
    game_pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillory$' 2>/dev/null | head -n 1)
    [ -n "$window" ] || fail "the window did not appear"
    sleep 0.4
}


# Only a left edge saved: the window goes there, and its top stays where the system puts a
# new window (the first run had no settings, so it opened there).
printf '[Settings]\r\nValues=6,-1,-1,-1,77\r\n' >"$settings"
start_game "$game_dir"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X" -eq 77 ] || fail "left edge $X, not the saved 77"
[ "$Y" -eq "$system_y" ] || fail "top $Y, not the system's $system_y"
exit_game

# Installed where the player cannot write: the settings go to the player's config folder,
# and a second run finds the option changed in the first. Root plays as nobody.
installed="$work/installed"
home="$work/home"
mkdir -p "$installed" "$home"
cp -r "$game_dir/." "$installed/"
rm -f "$installed/Settings.ini"
chmod 755 "$work"
chmod -R a+rX "$installed"
chmod 555 "$installed"
shipped=$(ls -A "$installed")
as_player=(env HOME="$home" XDG_CONFIG_HOME=)
if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null || fail "setpriv is missing (util-linux)"
    chown nobody "$home"
    as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${as_player[@]}")
fi
start_game "$installed" "${as_player[@]}"
xdotool windowfocus "$window" 2>/dev/null
xdotool key alt+g
sleep 0.3
xdotool key o
sleep 0.3
xdotool key p # Play Sound off
sleep 0.3
exit_game
user_settings="$home/.config/quillory/Settings.ini"
[ -f "$user_settings" ] || fail "no settings in the player's folder: $(cat "$work/game.log")"
[ "$(ls -A "$installed")" = "$shipped" ] || fail "the install folder changed: $(ls -A "$installed")"
grep -q $'^Values=6,-1,0,-1,' "$user_settings" || fail "Play Sound not saved off: $(cat "$user_settings")"
start_game "$installed" "${as_player[@]}"
exit_game
grep -q $'^Values=6,-1,0,-1,' "$user_settings" || fail "Play Sound not kept off: $(cat "$user_settings")"
grep -q "cannot save" "$work/game.log" && fail "the game could not save: $(cat "$work/game.log")"
echo "PASS: title, play, click, context menu, exit and settings ($first_values), a left edge alone, a read-only install"
