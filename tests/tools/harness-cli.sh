#!/usr/bin/env bash
# The runner from the outside: a state block from standard input, the same output on every
# run, pictures taken on a full disk, and a malformed script stopped with its line number and
# status 2.
set -uo pipefail
bin="$1"; data="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out="$(cd "$work" && printf 'state\nend\n' | "$bin/quadrillo-harness" -)" || fail "state script exited $?"
grep -q '^state$' <<<"$out" || fail "no state block: $out"
grep -q '^screen ' <<<"$out" || fail "no screen line"
[ "$(grep -c '' <<<"$out")" -eq 43 ] || fail "the state block is not 43 lines long"
tail -n1 <<<"$out" | grep -q '^end$' || fail "the state block does not end with end"

# (Windows drops the dot at the end of EGATITLE.: the Windows runner makes EGATITLE.)
{ [ -f "$work/EGATITLE." ] || [ -f "$work/EGATITLE" ]; } && [ -f "$work/QUADR0.LEV" ] ||
    fail "the data files were not put into the folder"

mkdir "$work/empty"
"$bin/quadrillo-harness" --dir "$work/empty" --no-data - < /dev/null > /dev/null 2> "$work/err"
[ $? -ne 0 ] || fail "the game ran without its image file"
grep -q "File not found" "$work/err" || fail "no 'File not found' message: $(cat "$work/err")"
[ -z "$(ls "$work/empty")" ] || fail "--no-data put files into the folder"

script="$work/again.script"
printf 'state\nkey enter\nwait 500\nstate\ntones\ntext 1\nend\n' > "$script"
a="$("$bin/quadrillo-harness" --dir "$work" "$script")" || fail "first run"
b="$("$bin/quadrillo-harness" --dir "$work" "$script")" || fail "second run"
[ "$a" == "$b" ] || fail "two runs of one script differ"

# A full disk is the game's: the runner still writes its pictures.
(cd "$work" && printf 'disk full\nshot full.png\nend\n' | "$bin/quadrillo-harness" - > /dev/null 2> "$work/err") ||
    fail "a shot on a full disk: $(cat "$work/err")"
[ -s "$work/full.png" ] || fail "no picture taken while the disk was full: $(cat "$work/err")"

printf 'state\n\nkey up\nkey sideways\n' > "$work/bad.script"
"$bin/quadrillo-harness" --dir "$work" "$work/bad.script" > /dev/null 2> "$work/err"
status=$?
[ "$status" -eq 2 ] || fail "a malformed script exited $status, not 2"
grep -q 'line 4' "$work/err" || fail "the message does not name line 4: $(cat "$work/err")"

"$bin/quadrillo-harness" --edition 7 - < /dev/null > /dev/null 2>&1
[ $? -eq 2 ] || fail "a bad edition is not refused"
# (Windows removes no folder a program is in, and wine starts one elsewhere: Linux only.)
if [ ! -e "$bin/quadrillo-harness.exe" ]; then
    mkdir "$work/gone"
    (cd "$work/gone" && rmdir "$work/gone" &&
        exec "$bin/quadrillo-harness" --dir "$work" - < /dev/null > /dev/null 2> "$work/err")
    status=$?
    [ "$status" -eq 2 ] || fail "started in a removed folder the runner exited $status, not 2"
    grep -q "started in cannot be found" "$work/err" || fail "no reason given: $(cat "$work/err")"
fi
echo "harness command line: all passed"
