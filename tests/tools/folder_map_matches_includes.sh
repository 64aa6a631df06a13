#!/usr/bin/env bash
# README's map of the folders of app/ names, after "includes" in each folder's entry, every other
# folder of app/ that the folder's files include, and no other; it lists every folder of app/ and
# no folder that is not there. The includes are read from the tree (`#include "app/FOLDER/..."`
# in any file under the folder); the app/ files outside any folder (MyApp.h and the like) are not
# in the map.
set -euo pipefail
src="${1:?usage: folder_map_matches_includes.sh CHECKOUT}"
cd "$src"

# The map: the fenced block after the line that opens "The folders of `app/`", one entry a folder
# ("app/NAME/  what lives there; includes a/, b/ and c/"), continued on indented lines. Prints
# "NAME included..." a line, the included folders sorted.
map="$(awk '
    /^The folders of `app\/`/ { seen = 1; next }
    seen && /^```/ { if (inside) exit; inside = 1; next }
    !inside { next }
    /^app\// { if (entry != "") print entry; entry = $0; next }
    { entry = entry " " $0 }
    END { if (entry != "") print entry }
' README.md | while IFS= read -r entry; do
    name="${entry#app/}"
    name="${name%%/*}"
    rest="${entry#*includes }"
    [ "$rest" = "$entry" ] && rest=""
    folders="$(grep -oE '(^|[^A-Za-z/])[A-Za-z]+/' <<<"$rest" | sed -E 's/^[^A-Za-z]//; s/\/$//' | sort -u | tr '\n' ' ')"
    echo "$name ${folders% }"
done)"

if [ -z "$map" ]; then
    echo "README.md: no map of the folders of app/ found" >&2
    exit 1
fi

# The tree: every folder of app/ and the other folders of app/ its files include.
tree="$(for dir in app/*/; do
    name="$(basename "$dir")"
    folders="$(grep -rhoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]app/[^/">]+/' "$dir" |
        sed -E 's/.*app\///; s/\/$//' | grep -vxF "$name" | sort -u | tr '\n' ' ' || true)"
    echo "$name ${folders% }"
done)"

fail=0
while read -r name listed; do
    if [ ! -d "app/$name" ]; then
        echo "README.md lists app/$name/, which is not in the tree" >&2
        fail=1
    fi
done <<<"$map"
while read -r name included; do
    listed="$(awk -v n="$name" '$1 == n { $1 = ""; sub(/^ /, ""); print; found = 1 } END { if (!found) print "-" }' <<<"$map")"
    if [ "$listed" = "-" ]; then
        echo "README.md's map does not list app/$name/ (it includes: ${included:-nothing})" >&2
        fail=1
    elif [ "$listed" != "$included" ]; then
        echo "app/$name/: README.md's map says it includes \"${listed:-nothing}\"; its files include \"${included:-nothing}\"" >&2
        fail=1
    fi
done <<<"$tree"
exit "$fail"
