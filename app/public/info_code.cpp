/*
 * Numbers the result classes and codes at run time and translates between code and name.
 * InfoAllocator picks each value and refuses repeats, defineInfos runs a list of definitions
 * through it, and info_code_load feeds it the classes first and then the codes. The names end up
 * in one shared CodeNames table, which starts with the login codes, so those resolve even before
 * info_code_load has run.
 */
#include "app/public/info_code.h"

#include <map>
#include <string>
#include <vector>

namespace app {

ResultCode InfoAllocator::make(std::optional<ResultCode> classType, std::optional<ResultCode> subType) {
    ResultCode value = 0;
    std::string repeated;
    if (!classType) {
        // Continues from the last value however that was made, so after 110001 comes 110002.
        value = last_ + 1;
        repeated = "消息代码重复(" + std::to_string(value) + ") ";
    } else {
        if (!subType)
            throw CatalogueError("_make_info()，参数有空值！");
        value = *classType * kClassScale + *subType;
        repeated = "消息代码重复(" + std::to_string(*classType) + "," + std::to_string(*subType) + ") ";
    }
    // Tested before anything is stored, so a refused value leaves both check_ and last_ as they
    // were.
    if (check_.count(value))
        throw CatalogueError(repeated);
    check_.insert(value);
    last_ = value;
    return value;
}

std::vector<InfoNamed> defineInfos(InfoAllocator& allocator, std::span<const InfoDefinition> definitions) {
    std::vector<InfoNamed> named;
    named.reserve(definitions.size());
    for (const InfoDefinition& d : definitions) {
        ResultCode value = 0;
        try {
            value = allocator.make(d.classType, d.subType);
        } catch (const CatalogueError& e) {
            // The allocator does not know which definition it is numbering, so the error is thrown
            // again with the name added. Targets already written keep their values.
            throw CatalogueError(e.text(), std::string(d.name));
        }
        if (d.target)
            *d.target = value;
        // Only a view of the name is kept, so the text must outlive the list; the names from
        // info_code.def are string literals and do.
        named.push_back({d.name, value});
    }
    return named;
}

namespace {
std::vector<InfoNamed>& classes() {
    static std::vector<InfoNamed> list;
    return list;
}
std::vector<InfoNamed>& codes() {
    static std::vector<InfoNamed> list;
    return list;
}

constexpr InfoNamed kLogin[] = {
    {"eLET_LoginNoError", eLET_LoginNoError},
    {"eLET_DbBusy", eLET_DbBusy},
    {"eLET_ErroreMailOrPassword", eLET_ErroreMailOrPassword},
    {"eLET_ErrorPassWordLenth", eLET_ErrorPassWordLenth},
    {"eLET_IsRejective", eLET_IsRejective},
    {"eLET_NoAccount", eLET_NoAccount},
    {"eLET_RepeatAccount", eLET_RepeatAccount},
    {"eLET_NumNotEnough", eLET_NumNotEnough},
    {"eLET_ServerBusy", eLET_ServerBusy},
    {"eLET_NoAccountPwdError", eLET_NoAccountPwdError},
    {"eLET_ServerNoOpen", eLET_ServerNoOpen},
    {"eLET_NotServer", eLET_NotServer},
    {"eLET_ReLogin", eLET_ReLogin},
    {"eLET_VersionErr", eLET_VersionErr},
    {"eLET_LoginOutTime", eLET_LoginOutTime},
    {"eLET_ServerIsFull", eLET_ServerIsFull},
};

// Both directions of the name lookup. A name or code added twice keeps the later entry in its map.
struct CodeNames {
    std::map<std::string_view, ResultCode, std::less<>> byName;
    std::map<ResultCode, std::string_view> byCode;
    void add(const InfoNamed& n) {
        byName[n.name] = n.code;
        byCode[n.code] = n.name;
    }
};
// Filled with the login codes on first use; info_code_load adds the detail codes later.
CodeNames& codeNames() {
    static CodeNames table = [] {
        CodeNames t;
        for (const auto& n : kLogin)
            t.add(n);
        return t;
    }();
    return table;
}
} // namespace

InfoAllocator& infoAllocator() {
    static InfoAllocator allocator;
    return allocator;
}
const std::set<ResultCode>& info_check() {
    return infoAllocator().check();
}
ResultCode last_info_code() {
    return infoAllocator().last();
}
ResultCode _make_info(std::optional<ResultCode> classType, std::optional<ResultCode> subType) {
    return infoAllocator().make(classType, subType);
}

void info_code_load() {
    static bool loaded = false;
    // A second run would go on counting from last_ and give the classes new values.
    if (loaded)
        return;
    // info_code.def is included once per list, with the macros for the other kinds expanding to
    // nothing. Counting starts after kStart, so if nothing was numbered earlier the first class
    // becomes 11.
    static const InfoDefinition classDefinitions[] = {
#define INFO_CLASS(name) {#name, &name, {}, {}},
#define INFO_FIRST(cls, name)
#define INFO_NEXT(name)
#include "app/public/info_code.def"
#undef INFO_CLASS
#undef INFO_FIRST
#undef INFO_NEXT
    };
    classes() = defineInfos(infoAllocator(), classDefinitions);
    // Built after the classes: each class's first code reads the class's value.
    const InfoDefinition codeDefinitions[] = {
#define INFO_CLASS(name)
#define INFO_FIRST(cls, name) {#name, &name, cls, 1},
#define INFO_NEXT(name) {#name, &name, {}, {}},
#include "app/public/info_code.def"
#undef INFO_CLASS
#undef INFO_FIRST
#undef INFO_NEXT
    };
    // The first code of a class restarts the count and the rest follow on: for class 11 that is 11
    // * 10000 + 1 = 110001, then 110002. The order of entries in info_code.def therefore decides
    // the numbers.
    codes() = defineInfos(infoAllocator(), codeDefinitions);
    for (const auto& n : codes())
        codeNames().add(n);
    loaded = true;
}

// A span taken before info_code_load stays empty, because loading replaces the vector; ask again
// afterwards.
std::span<const InfoNamed> resultClasses() {
    return classes();
}
std::span<const InfoNamed> resultCodes() {
    return codes();
}
std::span<const InfoNamed> loginResultCodes() {
    return kLogin;
}

// Before info_code_load only login names are found here.
std::optional<ResultCode> resultCodeByName(std::string_view name) {
    const CodeNames& t = codeNames();
    auto it = t.byName.find(name);
    if (it == t.byName.end())
        return std::nullopt;
    return it->second;
}

std::string_view resultCodeName(ResultCode code) {
    const CodeNames& t = codeNames();
    auto it = t.byCode.find(code);
    return it == t.byCode.end() ? std::string_view{} : it->second;
}

} // namespace app
