#!/usr/bin/env bash
# Checks that every quoted #include of the C++ sources goes down the layers, never up or
# sideways, and that the platform headers stay in their back ends: the allowed includes are
# the `layers` block of HACKING.md. Prints FILE:LINE for each include outside that list and
# exits 1 if there is any.
set -uo pipefail
cd "$(dirname "$0")/.."

rules=$(awk '/^```layers$/ { inside = 1; next } inside && /^```/ { exit } inside' HACKING.md)
if [ -z "$rules" ]; then
    echo "HACKING.md has no \`\`\`layers block: nothing to check against"; exit 1
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t sources < <(git ls-files -co --exclude-standard '*.cpp' '*.h')
else
    mapfile -t sources < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) \
                           -print | sed 's|^\./||')
fi
existing=()
for f in "${sources[@]}"; do [ -f "$f" ] && existing+=("$f"); done

printf '%s\n' "${existing[@]}" | xargs -d '\n' grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' |
awk -v rules="$rules" '
# A rule line is "FOLDER: ALLOWED...". FOLDER "tools/*" stands for every folder just below
# tools/, each a layer of its own; a rule naming one of them adds to what the pattern allows.
# A rule "<NAME>: PLACES..." keeps the system headers whose names begin with NAME to those
# folders and files.
BEGIN {
    n = split(rules, lines, "\n")
    for (i = 1; i <= n; ++i) {
        line = lines[i]
        sub(/#.*/, "", line)
        if (line !~ /:/) continue
        name = line; sub(/:.*/, "", name); gsub(/[ \t]/, "", name)
        deps = line; sub(/^[^:]*:/, "", deps)
        if (name ~ /^</) {
            header = substr(name, 2, length(name) - 2)
            gsub(/[ \t]+/, " ", deps)
            places[header] = deps
            continue
        }
        known[name] = 1
        m = split(deps, d, /[ \t]+/)
        for (j = 1; j <= m; ++j) if (d[j] != "") allowed[name, d[j]] = 1
    }
}
# The layer a path belongs to: the longest folder of the rules it lies in.
function layer(path,    best, name, prefix, rest) {
    best = ""
    for (name in known) {
        if (name ~ /\/\*$/) {
            prefix = substr(name, 1, length(name) - 1)
            if (index(path, prefix) != 1) continue
            rest = substr(path, length(prefix) + 1)
            if (index(rest, "/") == 0) continue
            name = prefix substr(rest, 1, index(rest, "/") - 1)
        } else if (index(path, name "/") != 1) {
            continue
        }
        if (length(name) > length(best)) best = name
    }
    return best
}
function pattern(name,    p) {
    p = name; sub(/\/[^\/]*$/, "/*", p)
    return (p in known) ? p : ""
}
function may(from, to,    p) {
    if ((from, to) in allowed) return 1
    p = pattern(from)
    if (p != "" && (p, to) in allowed) return 1
    # "tools/*" in an allowed list stands for every tool folder.
    p = pattern(to)
    if (p != "" && ((from, p) in allowed || (pattern(from) != "" && (pattern(from), p) in allowed)))
        return 1
    return 0
}
{
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    lineno = rest; sub(/:.*/, "", lineno)
    if (rest ~ /include[ \t]*</) {
        target = rest; sub(/^[^<]*</, "", target); sub(/>.*/, "", target)
        for (header in places) {
            if (index(target, header) != 1) continue
            m = split(places[header], p, /[ \t]+/)
            ok = 0
            for (j = 1; j <= m; ++j)
                if (p[j] != "" && (file == p[j] || index(file, p[j] "/") == 1)) ok = 1
            if (!ok) { print file ":" lineno ": includes <" target "> (only" places[header] " may)"; bad = 1 }
        }
        next
    }
    target = rest; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
    if (index(target, "/") == 0) next # beside the including file
    from = layer(file)
    to = layer(target)
    if (from == "") { print file ":" lineno ": " file " lies in no folder of the layers"; bad = 1; next }
    if (to == "") { print file ":" lineno ": includes " target ", in no folder of the layers"; bad = 1; next }
    if (from == to || may(from, to)) next
    print file ":" lineno ": includes " target " (" from "/ may not include " to "/)"
    bad = 1
}
END {
    if (bad) print "The allowed includes of each folder are the layers block of HACKING.md."
    exit bad
}'
