#!/usr/bin/env bash
# Starts a game program in the player's data folder, filling it with the shipped data files
# that are missing. A file that is already there (a player's saves, slots, named boards, or
# a level file the player keeps) is never overwritten.
set -euo pipefail
if [ $# -lt 1 ]; then
    echo "usage: scripts/start-game.sh PROGRAM" >&2
    exit 2
fi
program="$1"; shift
here="$(cd "$(dirname "$0")/.." && pwd)"
shipped="$here/build/data"
folder="${XDG_DATA_HOME:-$HOME/.local/share}/quadrillo"
mkdir -p "$folder"
# Only the game's own files: the build keeps its bookkeeping in the same folder.
for name in QUADR0.LEV EGATITLE. CGATITLE.; do
    if [ -f "$shipped/$name" ] && [ ! -e "$folder/$name" ]; then
        cp "$shipped/$name" "$folder/$name"
    fi
done
cd "$folder"
exec "$program" "$@"
