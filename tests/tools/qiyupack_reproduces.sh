#!/usr/bin/env bash
# The encounter and report pack written afresh into an empty folder is, file for file, the
# committed copy in bundle/res: every file it writes is there with the same bytes.
set -euo pipefail
src="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
python3 "$src/tools/qiyupack/qiyupack.py" --out "$out"
count=0
while IFS= read -r -d '' f; do
    rel="${f#"$out"/}"
    if ! cmp -s "$f" "$src/bundle/res/$rel"; then
        echo "qiyupack: bundle/res/$rel differs from what the pack writes (run tools/qiyupack/qiyupack.py)" >&2
        exit 1
    fi
    count=$((count + 1))
done < <(find "$out" -type f -print0)
if [ "$count" -ne 6 ]; then
    echo "qiyupack: wrote $count files, not the four layouts and the two choice plates" >&2
    exit 1
fi
echo "qiyupack: $count files match"
