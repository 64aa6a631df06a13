// The field reader's parse against the general parser: for any bytes, the quick path and the
// fall-back together must build exactly the value the general parser builds from the same bytes
// (every number of the same kind), or refuse where it refuses; the list read must hand over the
// same entries, and stop where it is told to.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/JsonFields.h"
#include "fuzz/FuzzSupport.h"

namespace {

using engine::jsonfile::Json;

// Equal values with equal kinds: 5, 5u and 5.0 differ, and so do 0.0 and -0.0.
bool same(const Json& a, const Json& b) {
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Json::value_t::object: {
        if (a.size() != b.size())
            return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !same(*i, *j))
                return false;
        return true;
    }
    case Json::value_t::array:
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!same(a[i], b[i]))
                return false;
        return true;
    case Json::value_t::number_float: {
        const double x = a.get<double>(), y = b.get<double>();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default:
        return a == b;
    }
}

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Json general = Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    const bool valid = !general.is_discarded();

    std::string error;
    const std::optional<Json> ours = engine::jsonfile::parse(bytes, error);
    check(ours.has_value() == valid);
    check(ours ? same(*ours, general) && error.empty() : error.rfind("byte ", 0) == 0);

    // The whole list, entry by entry; entries taken before a restart are dropped.
    std::vector<Json> taken;
    std::vector<size_t> indices;
    auto restart = [&] { taken.clear(), indices.clear(); };
    error.clear();
    engine::jsonfile::ListRead read = engine::jsonfile::parseList(
        bytes, error,
        [&](const Json& v, size_t i) {
            taken.push_back(v), indices.push_back(i);
            return true;
        },
        restart);
    using engine::jsonfile::ListRead;
    if (!valid) {
        check(read == ListRead::NotJson && error.rfind("byte ", 0) == 0);
        return 0;
    }
    if (!general.is_array()) {
        check(read == ListRead::NotAList);
        return 0;
    }
    check(read == ListRead::Done && taken.size() == general.size());
    for (size_t i = 0; i < taken.size(); ++i)
        check(indices[i] == i && same(taken[i], general[i]));
    if (general.empty())
        return 0;

    // Told to stop at the middle entry: the entries up to it, and no more.
    const size_t stopAt = general.size() / 2;
    restart();
    read = engine::jsonfile::parseList(
        bytes, error,
        [&](const Json& v, size_t i) {
            taken.push_back(v), indices.push_back(i);
            return i < stopAt;
        },
        restart);
    check(read == ListRead::Stopped && taken.size() == stopAt + 1);
    for (size_t i = 0; i < taken.size(); ++i)
        check(indices[i] == i && same(taken[i], general[i]));
    return 0;
}
