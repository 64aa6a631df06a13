#pragma once
#include <string>

namespace engine {
// The calling thread's stack, one frame a line, for contract errors raised at load time.
std::string stackTrace(int skipFrames = 1);
} // namespace engine
