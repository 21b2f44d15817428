#!/usr/bin/env bash
# Starts a game program in the player's data folder, filling it with the shipped data files
# that are missing. A file that is already there (a player's saves, slots, named boards, or
# a level file the player keeps) is never overwritten.
set -euo pipefail
program="$1"; shift
here="$(cd "$(dirname "$0")/.." && pwd)"
shipped="$here/build/data"
folder="${XDG_DATA_HOME:-$HOME/.local/share}/quadrillo"
mkdir -p "$folder"
if [ -d "$shipped" ]; then
    for f in "$shipped"/*; do
        [ -e "$f" ] || continue
        name="$(basename "$f")"
        if [ ! -e "$folder/$name" ]; then
            cp "$f" "$folder/$name"
        fi
    done
fi
cd "$folder"
exec "$program" "$@"
