#!/usr/bin/env bash
# The shop's committed layouts and pictures are what tools/market2pack writes: the script is run
# into an empty folder and every file it writes must equal the committed copy under bundle/res.
set -euo pipefail
src="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
python3 "$src/tools/market2pack/market2pack.py" --out "$out"
count=0
while IFS= read -r -d '' f; do
    rel="${f#"$out"/}"
    if ! cmp -s "$f" "$src/bundle/res/$rel"; then
        echo "bundle/res/$rel differs from what tools/market2pack writes (run it and commit)" >&2
        exit 1
    fi
    count=$((count + 1))
done < <(find "$out" -type f -print0)
if [ "$count" -eq 0 ]; then
    echo "tools/market2pack wrote nothing" >&2
    exit 1
fi
echo "tools/market2pack: $count files match the committed copies"
