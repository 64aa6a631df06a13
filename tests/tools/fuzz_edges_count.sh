#!/usr/bin/env bash
# tools/fuzz's edge count takes each source relative to the checkout, wherever the object was
# compiled: here (under the checkout or its build folder) or in another checkout whose object the
# compiler cache gave; system headers and other folders count for nothing.
set -euo pipefail
src="$1"
count() {
    awk -v root=/ci/checkout/ -v path="$1" -f "$src/tools/lib/fuzz_edges.awk"
}
coverage='INFO: ...
COVERED_FUNC: hits: 2 edges: 15/46 LLVMFuzzerTestOneInput /ci/checkout/build/fuzz/../../fuzz/fuzz_wire_frame.cpp:9
UNCOVERED_FUNC: hits: 0 edges: 0/3 engine::wire::FrameCutter::~FrameCutter() /old/clone/build/fuzz/../../engine/wire/WireCodec.h:61
COVERED_FUNC: hits: 4 edges: 5/8 engine::wire::cut() /ci/checkout/engine/wire/WireCodec.cpp:20
COVERED_FUNC: hits: 1 edges: 2/4 engine::wire::encode() /old/clone/build/fuzz/../../engine/wire/WireCodec.cpp:40
COVERED_FUNC: hits: 2 edges: 3/5 std::optional<int>::reset() /usr/bin/../lib/gcc/x86_64-linux-gnu/12/../../../../include/c++/12/optional:285
UNCOVERED_FUNC: hits: 0 edges: 0/9 engine::zip::open() /old/clone/build/fuzz/../../engine/zip/Unzip.cpp:12
COVERED_FUNC: hits: 1 edges: 1/2 elsewhere() /elsewhere/engine/wire/Other.cpp:3'
fail=0
while read -r path want; do
    got="$(printf '%s\n' "$coverage" | count "$path")"
    want="${want/_/ }"
    if [ "$got" != "$want" ]; then
        echo "edges of $path: got \"$got\", want \"$want\"" >&2
        fail=1
    fi
done <<'CASES'
engine/wire/ 7_15
engine/zip/ 0_9
fuzz/fuzz_wire_frame.cpp 15_46
app/net/ 0_0
CASES
exit "$fail"
