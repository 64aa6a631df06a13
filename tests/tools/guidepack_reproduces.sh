#!/usr/bin/env bash
# The guide pack written afresh into an empty folder is, file for file, the committed copy in
# bundle/res: every file it writes is there with the same bytes.
set -euo pipefail
src="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
python3 "$src/tools/guidepack/guidepack.py" --out "$out"
count=0
while IFS= read -r -d '' f; do
    rel="${f#"$out"/}"
    if ! cmp -s "$f" "$src/bundle/res/$rel"; then
        echo "guidepack: bundle/res/$rel differs from what the pack writes (run tools/guidepack/guidepack.py)" >&2
        exit 1
    fi
    count=$((count + 1))
done < <(find "$out" -type f -print0)
if [ "$count" -lt 3 ]; then
    echo "guidepack: wrote only $count files" >&2
    exit 1
fi
echo "guidepack: $count files match"
