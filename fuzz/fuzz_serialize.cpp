// The literal value reader (the local save, the arena's player records, the update server's
// files): any text reads as a value or as none, and a value that read writes a text that reads
// back; written and read once more it is the same value again. The values compared are the two
// read back (the first write may round numbers to 14 digits), by their contents: entries keyed by
// tables are written in no set order, so the texts themselves may differ.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/commonLib/serialize.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    const app::Value value = app::unserialize(std::string_view(reinterpret_cast<const char*>(data), size));
    if (value.isNone())
        return 0;
    const auto first = app::serialize(value);
    if (!first)
        return 0; // nests deeper than the writer allows
    const app::Value again = app::unserialize(*first);
    if (again.isNone())
        __builtin_trap(); // the reader refuses what the writer wrote
    const auto second = app::serialize(again);
    if (!second)
        __builtin_trap(); // the writer refuses what it read back
    if (!(app::unserialize(*second) == again))
        __builtin_trap();
    return 0;
}
