#pragma once
// Result codes: class * 10000 + detail, numbered from info_code.def by a counter of their own
// (a result code may equal a message id; they are never compared). Each name is 0 until
// info_code_load() has run. The login result codes (eLET_...) come from the native module and
// are known before anything loads.
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "app/public/CatalogueError.h"
#include "engine/net/MsgType.h"

namespace app {

using ResultCode = int;

// The native module's login result codes, under the same names in this namespace.
using enum engine::eLoginErrorType;

// Hands out result codes and records them (`_make_info` with `info_check` and `last_info_code`).
class InfoAllocator {
public:
    static constexpr ResultCode kStart = 10;
    static constexpr ResultCode kClassScale = 10000;

    // Without a class: the last value + 1 (a detail passed along is ignored). With a class:
    // class * 10000 + detail, which needs the detail. Throws CatalogueError on a missing
    // argument or a value already handed out; nothing is recorded then.
    ResultCode make(std::optional<ResultCode> classType = {}, std::optional<ResultCode> subType = {});

    const std::set<ResultCode>& check() const { return check_; }
    ResultCode last() const { return last_; }

private:
    std::set<ResultCode> check_;
    ResultCode last_ = kStart;
};

// One definition: a name and how its value is made (no class: the next value).
struct InfoDefinition {
    std::string_view name;
    ResultCode* target = nullptr;
    std::optional<ResultCode> classType = {};
    std::optional<ResultCode> subType = {};
};

struct InfoNamed {
    std::string_view name;
    ResultCode code = 0;
};

// Runs the definitions in order, storing each value into its target. The first failure throws
// CatalogueError naming the failing definition; the definitions after it are not run.
std::vector<InfoNamed> defineInfos(InfoAllocator& allocator, std::span<const InfoDefinition> definitions);

#define INFO_CLASS(name) inline ResultCode name = 0;
#define INFO_FIRST(cls, name) inline ResultCode name = 0;
#define INFO_NEXT(name) inline ResultCode name = 0;
#include "app/public/info_code.def"
#undef INFO_CLASS
#undef INFO_FIRST
#undef INFO_NEXT

// Numbers the classes and codes; runs once per process.
void info_code_load();

InfoAllocator& infoAllocator();
const std::set<ResultCode>& info_check();
ResultCode last_info_code();
ResultCode _make_info(std::optional<ResultCode> classType = {}, std::optional<ResultCode> subType = {});

// The classes and the detail codes in definition order (empty before loading).
std::span<const InfoNamed> resultClasses();
std::span<const InfoNamed> resultCodes();

// The login result codes with their names.
std::span<const InfoNamed> loginResultCodes();

// A result code by name, detail codes and login codes alike (classes are not codes).
std::optional<ResultCode> resultCodeByName(std::string_view name);
// The name of a result code; empty when none.
std::string_view resultCodeName(ResultCode code);

} // namespace app
