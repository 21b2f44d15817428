#!/usr/bin/env bash
# The installed game as a player gets it: `cmake --install` into a scratch root, the menu
# entries, metainfo and icons checked, the programs started under a virtual display from
# another folder with a fresh data folder, an earlier data folder upgraded without touching the
# player's files, a damaged file told in a message box, and the .deb's contents and
# dependencies.
# usage: install-test.sh BUILD_DIR
set -uo pipefail
build="$(cd "$1" && pwd)"
if [ -z "${QUADRILLO_UNDER_XVFB:-}" ]; then
    QUADRILLO_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "$0" "$@"
fi
# The sanitized build's programs are killed or leave through SDL; their leak report is not
# what is tested here.
export ASAN_OPTIONS=detect_leaks=0
work="$(mktemp -d)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr > /dev/null || fail "cmake --install"
usr="$root/usr"
share="$usr/share/quadrillo"

# --- what is installed
for f in bin/quadrillo16 bin/quadrillo4 share/quadrillo/QUADR0.LEV share/quadrillo/EGATITLE. \
         share/quadrillo/CGATITLE. share/quadrillo/shipped-versions.txt \
         share/applications/quadrillo16.desktop share/applications/quadrillo4.desktop \
         share/metainfo/quadrillo.metainfo.xml share/man/man6/quadrillo.6; do
    [ -f "$usr/$f" ] || fail "$f is not installed"
done
desktop-file-validate "$usr"/share/applications/quadrillo*.desktop || fail "desktop-file-validate"
appstream-util validate-relax --nonet "$usr/share/metainfo/quadrillo.metainfo.xml" > "$work/as" ||
    fail "appstream-util: $(cat "$work/as")"
for edition in 16 4; do
    grep -q "^Icon=quadrillo$edition$" "$usr/share/applications/quadrillo$edition.desktop" ||
        fail "the $edition-colour entry names another icon"
    for size in 16 24 32 48 64 128 256; do
        icon="$usr/share/icons/hicolor/${size}x${size}/apps/quadrillo$edition.png"
        [ -f "$icon" ] || fail "no ${size}x${size} icon for quadrillo$edition"
        # The PNG header holds the width and height as big-endian numbers at bytes 16-23.
        read -r w h <<<"$(od -An -tu1 -j16 -N8 "$icon" |
                          awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')"
        [ "$w $h" = "$size $size" ] || fail "$icon is ${w}x${h}"
    done
done
if command -v man > /dev/null; then
    warnings="$(MANWIDTH=80 man -l "$usr/share/man/man6/quadrillo.6" 2>&1 > "$work/man.txt")"
    [ -z "$warnings" ] || fail "the manual page renders with warnings: $warnings"
    for key in "Page Down" "Shift+Tab" "Backspace" "two digits" "Alt+Enter"; do
        grep -q "$key" "$work/man.txt" || fail "the manual page does not mention $key"
    done
fi

# --- the command line
"$usr/bin/quadrillo16" --help > "$work/out" 2> "$work/err" || fail "--help exited $?"
grep -q "^usage: quadrillo16" "$work/out" || fail "--help says: $(cat "$work/out")"
[ ! -s "$work/err" ] || fail "--help wrote to stderr"
# The manual is named only where it is installed; the build tree's programs name the README.
grep -q "man quadrillo$" "$work/out" || fail "the installed --help does not name the manual"
"$build/bin/quadrillo16" --help > "$work/out" 2> /dev/null
grep -q "README" "$work/out" || fail "the build tree's --help does not name the README"
! grep -q "man quadrillo" "$work/out" || fail "the build tree's --help names a manual it lacks"
# The manual's PASSWORDS section was written from the level source.
if command -v man > /dev/null; then
    sed -n '/^PASSWORDS/,/^FILES/p' "$work/man.txt" | grep -qE "^ +1 +[a-z]{8} " ||
        fail "the manual page has no password of level 1"
fi
version="$("$usr/bin/quadrillo4" --version)"
grep -qE '^quadrillo4 [0-9]+\.[0-9]+\.[0-9]+$' <<<"$version" || fail "--version says '$version'"
grep -q "release version=\"${version#quadrillo4 }\"" "$usr/share/metainfo/quadrillo.metainfo.xml" ||
    fail "the metainfo does not list release ${version#quadrillo4 }"
"$usr/bin/quadrillo16" --level 3 > "$work/out" 2> "$work/err"
status=$?
[ "$status" -eq 2 ] || fail "a bad argument exited $status, not 2"
[ ! -s "$work/out" ] || fail "a bad argument wrote to stdout"
grep -q "unknown argument '--level'" "$work/err" && grep -q "^usage:" "$work/err" ||
    fail "a bad argument says: $(cat "$work/err")"

# --- starting from another folder
# start EDITION DATA_HOME [ARGS]: starts the installed program in $work/elsewhere; sets $pid.
start() {
    local edition="$1" home="$2"; shift 2
    mkdir -p "$work/elsewhere"
    (cd "$work/elsewhere" && exec env -u QUADRILLO_DATA_DIR XDG_DATA_HOME="$home" \
        "$usr/bin/quadrillo$edition" "$@" > "$work/game.out" 2> "$work/game.err") &
    pid=$!
    pids+=("$pid")
}
# shows_picture: the screen shows more than a handful of colours (the title or the menu).
shows_picture() {
    import -window root "$work/shot.png" 2> /dev/null || return 1
    [ "$(convert "$work/shot.png" -format %k info:)" -gt 8 ]
}
# wait_for_picture SECONDS
wait_for_picture() {
    for _ in $(seq "$1"); do
        sleep 1
        kill -0 "$pid" 2> /dev/null || fail "the game ended: $(cat "$work/game.err")"
        shows_picture && return 0
    done
    fail "the game shows no picture after $1 s"
}
stop() { kill "$pid" 2> /dev/null; wait "$pid" 2> /dev/null; }

fresh="$work/fresh"
start 16 "$fresh"
wait_for_picture 20
stop
for f in QUADR0.LEV EGATITLE. CGATITLE.; do
    cmp -s "$fresh/quadrillo/$f" "$share/$f" || fail "$f was not put into a fresh data folder"
done
[ -z "$(ls "$work/elsewhere")" ] || fail "the game wrote into the folder it was started from"

# An earlier build's data folder: its level file as that build shipped it is replaced; a
# changed one, the saves, the slots and the named boards stay byte for byte.
printf 'levels as an earlier build shipped them' > "$work/old.LEV"
(cd "$work" && sha256sum old.LEV | sed 's/old.LEV/QUADR0.LEV/') >> "$share/shipped-versions.txt"
for kind in earlier changed; do
    home="$work/$kind"
    folder="$home/quadrillo"
    mkdir -p "$folder/drive-a"
    cp "$work/old.LEV" "$folder/QUADR0.LEV"
    [ "$kind" = changed ] && printf '!' >> "$folder/QUADR0.LEV"
    head -c 10800 /dev/urandom > "$folder/QUADRSAV.LEV"
    head -c 38400 /dev/urandom > "$folder/QUADREDT.LEV"
    printf '25\r\n0\r\n' > "$folder/MINE.QDR"
    printf '1\r\n' > "$folder/drive-a/AWAY.QDR"
    cp -a "$folder" "$work/$kind-before"
    start 4 "$home"
    wait_for_picture 20
    stop
    if [ "$kind" = earlier ]; then
        cmp -s "$folder/QUADR0.LEV" "$share/QUADR0.LEV" || fail "an earlier shipped QUADR0.LEV was kept"
        cp "$share/QUADR0.LEV" "$work/$kind-before/QUADR0.LEV"
    fi
    # Everything else as it was (the pictures were missing, so they are new).
    for f in CGATITLE. EGATITLE.; do
        [ -f "$folder/$f" ] || fail "$f was not added"; cp "$folder/$f" "$work/$kind-before/"
    done
    diff -r "$work/$kind-before" "$folder" > /dev/null || fail "the $kind data folder changed: $(diff -rq "$work/$kind-before" "$folder")"
done

# A damaged picture file is told in a message box (as well as on stderr) and kept.
home="$work/damaged"
mkdir -p "$home/quadrillo"
head -c 100 "$share/EGATITLE." > "$home/quadrillo/EGATITLE."
start 16 "$home"
box=""
for _ in $(seq 20); do
    # (xdotool's search misses the box's name; xwininfo lists it.)
    box="$(xwininfo -root -tree 2> /dev/null | awk '/"QUADRILLO"/ {print $1; exit}')"
    [ -n "$box" ] && break
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.5
done
[ -n "$box" ] || fail "no message box for a damaged file; stderr: $(cat "$work/game.err")"
sleep 1
import -window root "$work/box.png" 2> /dev/null
[ -n "${QUADRILLO_KEEP_SHOTS:-}" ] && mkdir -p "$QUADRILLO_KEEP_SHOTS" && cp "$work/box.png" "$QUADRILLO_KEEP_SHOTS/"
xdotool windowfocus --sync "$box" 2> /dev/null
xdotool key Return
for _ in $(seq 20); do kill -0 "$pid" 2> /dev/null || break; sleep 0.5; done
kill -0 "$pid" 2> /dev/null && fail "the message box did not close with Return"
wait "$pid"
status=$?
[ "$status" -eq 70 ] || fail "a damaged file ended the game with status $status"
grep -q "EGATITLE. in .*cannot be used.*Remove it" "$work/game.err" ||
    fail "the damaged file's message says: $(cat "$work/game.err")"
[ "$(stat -c %s "$home/quadrillo/EGATITLE.")" -eq 100 ] || fail "the damaged file was touched"

# --- the Debian package
pkg="$work/pkg"
cpack -G DEB -B "$pkg" --config "$build/CPackConfig.cmake" > "$work/cpack.log" 2>&1 ||
    fail "cpack: $(tail -n 5 "$work/cpack.log")"
deb="$(ls "$pkg"/quadrillo_*.deb)"
dpkg-deb -c "$deb" | awk '{print $6}' > "$work/contents"
for f in ./usr/bin/quadrillo16 ./usr/bin/quadrillo4 ./usr/share/quadrillo/QUADR0.LEV \
         ./usr/share/quadrillo/shipped-versions.txt ./usr/share/applications/quadrillo4.desktop \
         ./usr/share/icons/hicolor/48x48/apps/quadrillo16.png ./usr/share/man/man6/quadrillo.6 \
         ./usr/share/metainfo/quadrillo.metainfo.xml; do
    grep -qx "$f" "$work/contents" || fail "the package lacks $f"
done
depends="$(dpkg-deb -f "$deb" Depends)"
for d in libsdl2-2.0-0 console-data libc6 libstdc++6; do
    grep -q "$d" <<<"$depends" || fail "the package does not depend on $d: $depends"
done
dpkg-deb -x "$deb" "$work/unpacked"
"$work/unpacked/usr/bin/quadrillo16" --version > /dev/null || fail "the packaged program does not run"
# Its dependencies can be met on this system (a simulation: nothing is installed).
if command -v apt-get > /dev/null; then
    apt-get -s install "$deb" > "$work/apt.log" 2>&1 || fail "apt-get cannot install it: $(tail -n 5 "$work/apt.log")"
fi
echo "installed game: all passed"
