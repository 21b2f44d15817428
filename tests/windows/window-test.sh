#!/usr/bin/env bash
# The Windows zip under wine in a real window (Xvfb): each edition is unpacked and started from
# the zip, goes from the title through the menu to level 1 (the window's picture then compared
# with what the runner draws for the same keys), back to the menu, and quits with status 0. A
# damaged title picture gives the start-up message box and status 70. The data folders have
# Cyrillic names.
# usage: window-test.sh BUILD_DIR [SHOTS_DIR]   (wine started, as scripts/setup.sh does)
set -uo pipefail
build="$(cd "$1" && pwd)"; shots="${2:-$build/window-test}"
here="$(cd "$(dirname "$0")" && pwd)"
zip="$(ls "$build"/quadrillo-*-windows-x64.zip 2>/dev/null | head -n1)"
fail() { echo "FAIL: $*"; exit 1; }
[ -n "$zip" ] || fail "no zip in $build (cpack makes it)"
if [ -z "${QUADRILLO_WINDOW_TEST_DISPLAY:-}" ]; then
    exec env QUADRILLO_WINDOW_TEST_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
        "$0" "$@"
fi
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$shots"
(cd "$work" && unzip -q "$zip") || fail "the zip does not unpack"
game="$work/QUADRILLO"
for f in quadrillo16.exe quadrillo4.exe cp850-8x8.psf.gz FONT-LICENCE.txt README.txt \
         data/QUADR0.LEV data/EGATITLE data/CGATITLE data/shipped-versions.txt; do
    [ -f "$game/$f" ] || fail "the zip holds no $f"
done

# start EDITION DATA: starts the unpacked edition with DATA as its data folder; sets $pid.
start() {
    # No sound card under Xvfb: the game says so once and plays silently.
    (cd "$work" && exec env QUADRILLO_DATA_DIR="$(winepath -w "$2")" SDL_AUDIODRIVER=dummy \
        wine "$game/quadrillo$1.exe" > "$work/out" 2> "$work/err") &
    pid=$!
}
# window NAME: the id of the shown window of that name, waiting up to 30 s for it.
window() {
    for _ in $(seq 60); do
        id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)"
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.5
    done
    return 1
}
# shot FILE: the window's picture.
shot() { import -window "$win" "$1" 2>/dev/null || fail "no picture of the window"; }
# press KEY...: each key to the game's window, a moment apart.
press() {
    for k in "$@"; do
        xdotool windowfocus --sync "$win" 2>/dev/null
        xdotool key "$k" 2>/dev/null
        sleep 0.7
    done
}
# finished: waits up to 20 s for the game to end; sets $status to its exit status.
finished() {
    for _ in $(seq 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
    kill -0 "$pid" 2>/dev/null && fail "the game did not end; stderr: $(cat "$work/err")"
    wait "$pid"
    status=$?
    pid=""
}

# looks_like PNG: the window's picture, brought down to 320x200, is the runner's PNG but for
# the blended edges of the scaling (the picture is 4:3, as large as the window allows, centred);
# sets $differing to the number of pixels off.
looks_like() {
    shot "$work/now.png"
    local wide high width tall
    read -r wide high < <(identify -format '%w %h\n' "$work/now.png")
    width=$((wide * 3 <= high * 4 ? wide : high * 4 / 3)); tall=$((width * 3 / 4))
    convert "$work/now.png" -crop "${width}x${tall}+$(((wide - width) / 2))+$(((high - tall) / 2))" \
        +repage -filter point -resize '320x200!' "$work/now320.png"
    differing="$(compare -metric AE -fuzz 25% "$work/now320.png" "$1" null: 2>&1)"
    [ "${differing%%.*}" -lt 3200 ] 2>/dev/null
}
# reach PNG KEY...: types the keys until the window shows the runner's PNG, waiting 10 s after
# each try (keys typed while a screen is still being drawn may not be kept), three tries.
reach() {
    local want="$1"; shift
    for _ in 1 2 3; do
        press "$@"
        for _ in $(seq 10); do looks_like "$want" && return 0; sleep 1; done
    done
    return 1
}

# What the game draws for the keys the test types, from the runner, at 320x200.
printf '%s\n' 'key b' 'key enter' 'shot intro.png' 'key space' 'shot level1.png' 'key esc' \
    'key y' 'shot gaveup.png' 'end' > "$work/pictures.script"

for edition in 16 4; do
    # A folder name outside the ANSI code page: the game's paths are wide all the way.
    data="$work/данные$edition"
    pictures="$work/runner$edition"
    mkdir -p "$pictures"
    (cd "$pictures" && "$build/bin/quadrillo-harness" --edition "$edition" \
        --dir "$work/harness$edition" "$work/pictures.script" > /dev/null 2>&1) ||
        fail "the runner did not draw level 1"
    start "$edition" "$data"
    win="$(window QUADRILLO)" || fail "edition $edition opened no window: $(cat "$work/err")"
    sleep 2
    shot "$shots/title$edition.png"
    press space
    sleep 5
    shot "$shots/menu$edition.png"
    reach "$pictures/intro.png" b Return || fail "edition $edition: Begin shows no level 1"
    reach "$pictures/level1.png" space ||
        fail "edition $edition: the window's level 1 is $differing pixels off the runner's"
    shot "$shots/level1-$edition.png"
    cp "$work/now320.png" "$shots/level1-$edition-window320.png"
    cp "$pictures/level1.png" "$shots/level1-$edition-runner.png"
    echo "edition $edition: title, menu and level 1 in a window ($differing of 64000 pixels" \
        "off the runner's); pictures in $shots"
    for f in QUADR0.LEV EGATITLE CGATITLE; do
        cmp -s "$data/$f" "$game/data/$f" || fail "$f was not put into the data folder"
    done
    # Giving the level up leads back to the menu, where Q and Y end the game.
    reach "$pictures/gaveup.png" Escape y || fail "edition $edition: Esc and Y did not give up"
    press space
    sleep 5
    shot "$shots/back$edition.png"
    for _ in 1 2 3; do
        press q y
        for _ in $(seq 10); do kill -0 "$pid" 2>/dev/null || break; sleep 1; done
        kill -0 "$pid" 2>/dev/null || break
    done
    finished
    [ "$status" = 0 ] || fail "edition $edition ended with status $status: $(cat "$work/err")"
    echo "edition $edition: back to the menu and quit with status 0"
done

# A damaged title picture: the message box, and status 70 once it is closed.
data="$work/damaged"
mkdir -p "$data"
head -c 100 "$game/data/EGATITLE" > "$data/EGATITLE"
start 16 "$data"
win="$(window QUADRILLO)" || fail "no message box for a damaged picture: $(cat "$work/err")"
sleep 1
shot "$shots/box.png"
press Return
finished
[ "$status" = 70 ] || fail "a damaged picture ended the game with status $status"
[ "$(stat -c %s "$data/EGATITLE")" -eq 100 ] || fail "the damaged picture was touched"
echo "a damaged picture: the message box and status 70"
