#!/usr/bin/env bash
# Makes the README's pictures from the real window: docs/title.png and docs/playing.png.
# usage: scripts/screenshots.sh [build folder]   (needs Xvfb, xdotool and ImageMagick)
set -euo pipefail
cd "$(dirname "$0")/.."
# Runs itself again inside a private X server of the tests (tests/support/xserver.py).
if [ -z "${DISPLAY:-}" ] || [ "${QUILLORY_TEST_XSERVER:-}" != "$DISPLAY" ]; then
    exec python3 tests/support/xserver.py --screen 800x600 -- "$BASH" scripts/screenshots.sh "$@"
fi
build=${1:-build}
out=docs
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT

cp -r "$build/quillory" "$work/"
[ -d "$build/Sound" ] && cp -r "$build/Sound" "$work/"
export SDL_AUDIODRIVER=dummy
"$work/quillory" >/dev/null 2>&1 &
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillory$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"

grab() {
    sleep 0.8
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$1.png"
}

grab title
xdotool windowfocus "$window"
xdotool key F2
sleep 0.3
# The pattern is random, so the click goes left of the middle: it shows the marker in play
# and cannot end a try of several rectangles.
xdotool mousemove $((X + 30)) $((Y + HEIGHT - 172)) click 1
grab playing
xdotool key alt+g x
