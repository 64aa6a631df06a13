#pragma once
// Sums of counts and values that come from the server, kept within 64 bits: a sum that would
// leave the range stops at its edge instead of wrapping.
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace app {

inline int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

inline int64_t saturatingSub(int64_t a, int64_t b) {
    int64_t diff = 0;
    if (!__builtin_sub_overflow(a, b, &diff))
        return diff;
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

inline int64_t saturatingMul(int64_t a, int64_t b) {
    int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product))
        return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

// A value for an int field, held at the int range's edges.
inline int saturatingInt(int64_t v) {
    return v > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
           : v < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                 : int(v);
}

inline int64_t saturatingSum(std::initializer_list<int64_t> values) {
    int64_t sum = 0;
    for (int64_t v : values)
        sum = saturatingAdd(sum, v);
    return sum;
}

} // namespace app
