/*
 * Captures up to 64 frames of the calling thread, turns their addresses into text and swaps
 * mangled C++ names for readable ones. A frame that cannot be demangled keeps its raw text, and a
 * failed symbol lookup gives "?" lines.
 */
#include "engine/base/StackTrace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string stackTrace(int skipFrames) {
    void* frames[64];
    int n = ::backtrace(frames, 64);
    // One block from malloc holds the array and its strings, so a single free releases them all.
    std::unique_ptr<char*, decltype(&std::free)> symbols(::backtrace_symbols(frames, n), &std::free);
    std::string out = "stack traceback:";
    for (int i = skipFrames; i < n; ++i) {
        std::string line = symbols ? symbols.get()[i] : "?";
        // "binary(mangled+0x12) [0x...]": demangle the middle part when there is one.
        auto open = line.find('('), plus = line.find('+', open == std::string::npos ? 0 : open);
        // A frame with no symbol name reads "binary(+0x12)"; there plus equals open + 1 and
        // nothing is left to demangle.
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
            int status = 0;
            std::string mangled = line.substr(open + 1, plus - open - 1);
            std::unique_ptr<char, decltype(&std::free)> pretty(
                abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
            if (status == 0 && pretty)
                line = line.substr(0, open + 1) + pretty.get() + line.substr(plus);
        }
        out += "\n\t" + line;
    }
    return out;
}

} // namespace engine
