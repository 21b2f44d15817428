#!/usr/bin/env bash
# The game's own words when it cannot start: the reason named as it is (HOME empty is not HOME
# unset), and a folder or an argument the player gave reaching standard error with its control
# bytes escaped, so that a name cannot drive the terminal.
# usage: start-up-messages.sh BIN_DIR
set -uo pipefail
bin="$1"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
esc=$'\e'

# start EXPECTED_STATUS ENV... -- ARGS...: runs the 16-colour edition without a display.
start() {
    local want="$1"; shift
    local envs=()
    while [ "$1" != "--" ]; do envs+=("$1"); shift; done
    shift
    (cd "$work" && exec env -u QUADRILLO_DATA_DIR -u XDG_DATA_HOME "${envs[@]}" \
        SDL_VIDEODRIVER=dummy timeout 60 "$bin/quadrillo16" "$@") > /dev/null 2> "$work/err"
    local status=$?
    [ "$status" = "$want" ] || fail "${envs[*]} $*: exited $status, not $want: $(cat -v "$work/err")"
    grep -q "$esc" "$work/err" && fail "${envs[*]} $*: a raw escape reached stderr: $(cat -v "$work/err")"
    return 0
}

start 70 HOME= --
grep -q "HOME is empty" "$work/err" || fail "HOME empty: $(cat "$work/err")"
start 70 -u HOME --
grep -q "HOME is not set" "$work/err" || fail "HOME unset: $(cat "$work/err")"

touch "$work/file"
start 70 "QUADRILLO_DATA_DIR=$work/file/x${esc}[2J" --
grep -qF 'x\x1b[2J cannot be made' "$work/err" || fail "the folder is not named: $(cat "$work/err")"

start 2 -- "--x${esc}[2J"
grep -qF "unknown argument '--x\\x1b[2J'" "$work/err" || fail "the argument is not named: $(cat "$work/err")"
echo "start-up messages: all passed"
