#!/usr/bin/env bash
# Two games saving into one saved-game file at once, through the headless runner: game A saves
# slot a over and over, game B slot b; both start together on an empty data folder (so they fill
# it at once too). No save may end in a false "Disk error", and each game's last save must be in
# the file afterwards. Then game B saves once while A saves in a loop, the case in which a save
# used to vanish, a number of times.
# usage: two-games-saving.sh BIN_DIR [SAVES [ONCE_ROUNDS]]
set -uo pipefail
bin="$1"; saves="${2:-300}"; rounds="${3:-10}"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A script that starts level 1 and saves into SLOT COUNT times, stepping MOVE and back between
# saves, so that its last save (made after stepping back) holds the start position.
saving_script() {
    local slot="$1" count="$2" there="$3" back="$4"
    printf 'key b\nkey enter\nkey space\n'
    for ((i = 0; i < count; ++i)); do
        if ((i % 2)); then printf 'key %s\n' "$back"; else printf 'key %s\n' "$there"; fi
        printf 'key s\nkey %s\ntext 25\n' "$slot"
    done
    ((count % 2)) && printf 'key %s\nkey s\nkey %s\ntext 25\n' "$back" "$slot"
    printf 'end\n'
}

# The info record of slot S (1 = a) in the saved-game file: level, blocks, correct, column, row.
info_record() {
    od -An -tu1 -j $(((25 * $2 + 24) * 16)) -N5 "$1/QUADRSAV.LEV" 2>/dev/null | tr -s ' ' | sed 's/^ //'
}

# Level 1's start as the info record holds it: level, blocks, correct, column, row (the bytes
# hold the values plus 40, 60, 50, 45 and 36), and two ways to step from the start and back
# onto plain floor ("left right" ...; the second may be the first again), read from the level
# source so that a new level 1 needs no change here.
read -r start_record steps_a steps_b < <(awk '
    /^level / { n = $2; row = 0; next }
    n == 1 && length($0) == 24 && row < 16 {
        row++
        cell[row] = $0
        for (c = 1; c <= 24; c++) {
            ch = substr($0, c, 1)
            if (ch == "@") { col = c; prow = row }
            if (ch ~ /[1-3?A-P]/) blocks++
            if (ch ~ /[A-J]/) correct++
        }
    }
    END {
        split("left right up down", name); split("right left down up", back)
        split("0 0 -1 1", dr); split("-1 1 0 0", dc)
        for (d = 1; d <= 4; d++)
            if (substr(cell[prow + dr[d]], col + dc[d], 1) == ".") way[++ways] = name[d] "," back[d]
        if (ways == 1) way[2] = way[1]
        printf "%d_%d_%d_%d_%d %s %s\n", 41, blocks + 60, correct + 50, col + 45, prow + 36, way[1], way[2]
    }
' "$(dirname "$0")/../../data/levels.txt")
start_record="${start_record//_/ }"
[ -n "${steps_a:-}" ] || fail "level 1's start has no plain floor beside it to step onto"

run_pair() {
    local dir="$1" a_saves="$2" b_saves="$3"
    saving_script a "$a_saves" "${steps_a%,*}" "${steps_a#*,}" > "$work/a.script"
    saving_script b "$b_saves" "${steps_b%,*}" "${steps_b#*,}" > "$work/b.script"
    "$bin/quadrillo-harness" --dir "$dir" "$work/a.script" > "$work/a.out" 2> "$work/a.err" &
    local a=$!
    "$bin/quadrillo-harness" --dir "$dir" "$work/b.script" > "$work/b.out" 2> "$work/b.err"
    local b_status=$?
    wait "$a"; local a_status=$?
    [ "$a_status" = 0 ] && [ "$b_status" = 0 ] ||
        fail "the runs exited $a_status and $b_status: $(head -n 3 "$work/a.err" "$work/b.err")"
    for g in a b; do
        grep -q "Disk error" "$work/$g.out" &&
            fail "game $g was told \"Disk error\" $(grep -c 'Disk error' "$work/$g.out") times: $(head -n 3 "$work/$g.err")"
        [ "$(grep -c 'Level  1' "$work/$g.out")" = "$(grep -c '^key s$' "$work/$g.script")" ] ||
            fail "game $g did not come back to the status line after every save"
    done
    local slot
    for slot in 1 2; do
        [ "$(info_record "$dir" "$slot")" = "$start_record" ] ||
            fail "slot $slot is not the last save: '$(info_record "$dir" "$slot")'"
    done
    ls "$dir" | grep -q '\.part' && fail "a temporary was left behind: $(ls "$dir")"
    return 0
}

run_pair "$work/both" "$saves" "$saves"
for ((r = 0; r < rounds; ++r)); do
    mkdir -p "$work/once$r"
    run_pair "$work/once$r" "$((saves / 3))" 1
done
echo "two games saving: $saves saves each, and B once against A $rounds times: all there"
