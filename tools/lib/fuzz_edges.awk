# Sums the covered and total edges of the functions whose source lies under `path` (relative to
# the checkout), from a fuzz target's -print_coverage=1 output; prints "covered total".
#   awk -v root=/the/checkout/ -v path=engine/wire/ -f tools/lib/fuzz_edges.awk
# A source's name is taken relative to the checkout: compiled here it lies under the checkout,
# or under the build folder's "../../"; an object the compiler cache made in another checkout
# names that checkout's build folder, whose "../../" gives the same relative name.
BEGIN { up = "/build/fuzz/../../" }
$1 ~ /^(UN)?COVERED_FUNC:$/ {
    file = $NF
    at = index(file, up)
    if (at > 0) file = substr(file, at + length(up))
    else if (index(file, root) == 1) file = substr(file, length(root) + 1)
    else next
    if (index(file, path) != 1) next
    split($5, e, "/"); covered += e[1]; total += e[2]
}
END { printf "%d %d\n", covered, total }
