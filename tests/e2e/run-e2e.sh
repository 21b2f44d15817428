#!/usr/bin/env bash
# Runs one end-to-end script through the harness in a fresh folder and checks its output.
# usage: run-e2e.sh BIN_DIR DATA_DIR SCRIPT (DATA_DIR, the build's data folder, is where the
# runner itself finds the shipped files: beside BIN_DIR)
# Directives at the top of a script:
#   #! edition 4            run the four-colour edition (default 16)
#   #! nodata               start with an empty folder (default: the shipped data files)
#   #! file DEST SOURCE     copy tests/e2e/files/SOURCE into the folder as DEST
#   #! link DEST TARGET     make DEST a symbolic link to TARGET (e.g. /dev/full)
#   #! exit N               the exit status the run must end with (default 0)
# The output must equal NAME.expected when that file exists; a "shot X.png" whose X.png is in
# tests/e2e/golden/ must equal it pixel for pixel.
set -uo pipefail
bin="$1"; script="$3"
here="$(cd "$(dirname "$script")" && pwd)"
name="$(basename "$script" .script)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/dir" "$work/shots"

edition=16; want_exit=0; with_data=1
while IFS= read -r line; do
    case "$line" in
        "#! edition "*) edition="${line#\#! edition }" ;;
        "#! nodata") with_data=0 ;;
        "#! exit "*) want_exit="${line#\#! exit }" ;;
        "#! file "*) set -- ${line#\#! file }; cp "$here/files/$2" "$work/dir/$1" ;;
        "#! link "*) set -- ${line#\#! link }; ln -s "$2" "$work/dir/$1" ;;
    esac
done < "$script"
# The runner fills the folder with the shipped data files as the game fills a data folder.
data_option=""
[ "$with_data" = 1 ] || data_option="--no-data"

(cd "$work/shots" && "$bin/quadrillo-harness" --edition "$edition" --dir "$work/dir" $data_option "$script") > "$work/out" 2> "$work/err"
status=$?
failed=0
if [ "$status" != "$want_exit" ]; then
    echo "$name: exit status $status, expected $want_exit"; cat "$work/err"; failed=1
fi
if [ -f "$here/$name.expected" ] && ! diff -u "$here/$name.expected" "$work/out"; then
    echo "$name: the output differs from $name.expected (above)"; failed=1
fi
for shot in "$work/shots"/*.png; do
    [ -e "$shot" ] || continue
    golden="$here/golden/$(basename "$shot")"
    if [ -f "$golden" ] && ! "$bin/quadrillo-pngdiff" "$golden" "$shot"; then
        mkdir -p "$bin/../e2e-shots" && cp "$shot" "$bin/../e2e-shots/"
        echo "$name: $(basename "$shot") differs from the golden picture; the new one is in $bin/../e2e-shots/"
        failed=1
    fi
done
if [ "${QUADRILLO_KEEP_SHOTS:-}" != "" ]; then mkdir -p "$QUADRILLO_KEEP_SHOTS" && cp "$work/shots"/*.png "$QUADRILLO_KEEP_SHOTS"/ 2>/dev/null; fi
exit $failed
