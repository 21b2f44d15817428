#!/usr/bin/env bash
# Checks that every tracked C++ source is formatted as .clang-format says; lists those that are not.
set -uo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
    echo "clang-format is missing (scripts/setup.sh installs it)"; exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t sources < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t sources < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
unformatted=()
for f in "${sources[@]}"; do
    [ -f "$f" ] || continue
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if ((${#unformatted[@]})); then
    echo "These files are not formatted as .clang-format says:"
    printf '  %s\n' "${unformatted[@]}"
    echo "Format them with:"
    echo "  clang-format -i ${unformatted[*]}"
    exit 1
fi
