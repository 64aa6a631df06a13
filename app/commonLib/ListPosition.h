#pragma once
// The position (from 1) a row sends for the entry it shows. Entries of one kind can be equal field
// for field, so a row keeps the position it was filled from and sends it while its list is the
// one it was filled from (the list's generation unchanged). Only after a reply has changed the
// list is the entry looked up again. A reply removes entries or appends them, so an entry stays
// or moves up: it is looked for at its old place, then upwards from there, then (a list rebuilt
// in another order) below; none when the list no longer holds it.
#include <cstdint>
#include <optional>
#include <vector>

namespace app {

struct FilledPosition {
    int64_t position = 0;   // where the row's entry stood when the row was filled
    int64_t generation = 0; // the list's generation then
};

template <class T>
std::optional<int64_t> positionAfterChange(const std::vector<T>& list, const T& entry, int64_t oldPosition) {
    const int64_t n = int64_t(list.size());
    const int64_t from = oldPosition < 1 ? 1 : (oldPosition > n ? n : oldPosition);
    for (int64_t p = from; p >= 1; --p)
        if (list[size_t(p - 1)] == entry)
            return p;
    for (int64_t p = from + 1; p <= n; ++p)
        if (list[size_t(p - 1)] == entry)
            return p;
    return std::nullopt;
}

template <class T>
std::optional<int64_t> positionNow(const std::vector<T>& list, const T& entry, const FilledPosition& filled,
                                   int64_t generationNow) {
    if (filled.generation == generationNow && filled.position >= 1 && uint64_t(filled.position) <= list.size())
        return filled.position;
    return positionAfterChange(list, entry, filled.position);
}

} // namespace app
