#!/usr/bin/env bash
# The older screens' pack script and the bag's (which takes the item family's frames from it)
# write exactly the committed files: run both into an empty folder and compare every file they
# wrote with bundle/res.
set -euo pipefail
src="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
python3 "$src/tools/legacypack/legacypack.py" --out "$out"
python3 "$src/tools/backpackpack/backpackpack.py" --out "$out"
count=0
while IFS= read -r -d '' f; do
    rel="${f#"$out"/}"
    if ! cmp -s "$f" "$src/bundle/res/$rel"; then
        echo "bundle/res/$rel differs from what the pack scripts write (run them and commit)" >&2
        exit 1
    fi
    count=$((count + 1))
done < <(find "$out" -type f -print0)
if [ "$count" -lt 20 ]; then
    echo "the pack scripts wrote only $count files" >&2
    exit 1
fi
echo "$count files reproduced"
