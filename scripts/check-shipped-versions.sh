#!/usr/bin/env bash
# Checks data/shipped-versions.txt: it must list the data files of the build in BUILD_DIR
# (QUADR0.LEV, EGATITLE., CGATITLE.), and it may only ever gain lines: every line that any
# earlier version of it held (in the git history that this checkout has) must still be there,
# or a player's copy of that version would count as the player's own for ever.
# usage: scripts/check-shipped-versions.sh [BUILD_DIR]   (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
list=data/shipped-versions.txt
failed=0

# The listed lines: a SHA-256 in hex, two spaces, a file name (sha256sum's format).
listed() { grep -E '^[0-9a-f]{64}  [^ ]+$' || true; }

# Every line is a checksum line or a comment.
bad=$(grep -nvE '^([0-9a-f]{64}  [^ ]+|#.*|)$' "$list" || true)
if [ -n "$bad" ]; then
    echo "$list: lines that are neither sha256sum lines nor comments:"
    echo "$bad"
    failed=1
fi

# The files being built are listed.
missing_current=()
for name in QUADR0.LEV EGATITLE. CGATITLE.; do
    file="$build/data/$name"
    if [ ! -f "$file" ]; then
        echo "$file is missing: build $build first (quadrillo_build $build ...)"
        failed=1
        continue
    fi
    line="$(cd "$build/data" && sha256sum "$name")"
    if ! grep -qxF "$line" "$list"; then missing_current+=("$line"); fi
done
if ((${#missing_current[@]})); then
    echo "$list does not list the data files being built. Add these lines at its end, after"
    echo "every line already there (remove none: earlier versions must still be recognised):"
    printf '    %s\n' "${missing_current[@]}"
    echo "for example: (cd $build/data && sha256sum ${missing_current[*]##*  }) >> $list"
    failed=1
fi

# Every line any earlier version held is still there.
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "$list: not a git checkout, so its history is not checked"
else
    scope="the whole history"
    if [ "$(git rev-parse --is-shallow-repository)" = true ]; then
        scope="the history this shallow clone has (git fetch --unshallow checks all of it)"
    fi
    current="$(listed < "$list" | sort -u)"
    lost=()
    while read -r commit; do
        while IFS= read -r line; do
            if ! grep -qxF "$line" <<< "$current"; then
                lost+=("$line  (in $(git log -1 --format='%h "%s"' "$commit"))")
                current+=$'\n'"$line" # told once, at the latest version that held it
            fi
        done < <(git show "$commit:$list" 2>/dev/null | listed)
    done < <(git log --full-history --format=%H HEAD -- "$list")
    if ((${#lost[@]})); then
        echo "$list has lost lines that earlier versions held; put them back (a line is never"
        echo "removed, only added):"
        printf '    %s\n' "${lost[@]}"
        failed=1
    else
        echo "$list keeps every line of $scope"
    fi
fi
if [ "$failed" = 0 ]; then echo "$list lists the files being built in $build"; fi
exit "$failed"
